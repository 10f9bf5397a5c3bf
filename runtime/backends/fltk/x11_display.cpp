// The display connection of the FLTK backend and the guards around it.
//
// The display is opened on the first popup, by us and not by the toolkit: the
// toolkit's own opening calls exit() without a display and sets the process's
// locale. A display that does not answer within a bound counts as absent.
// When the server dies, libX11's I/O-error exit handler (libX11 1.8) marks the
// display dead instead of ending the process; the popup then sees its window
// close, and every later popup of the process returns at once.
//
// Xlib's error handlers are process-wide and may belong to the host: ours are
// installed only while a popup runs (the only time our connection is read),
// handle our display silently, hand every other display to the handler they
// replaced, and are taken out again when the popup ends.
#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/backends/fltk/fltk_backend.h"

namespace daykit::runtime {
namespace {

std::atomic<bool> popup_open{false};

Display* display = nullptr;  // ours, handed to the toolkit; lives to the end
std::atomic<bool> display_dead{false};

XErrorHandler previous_error_handler = nullptr;
XIOErrorHandler previous_io_handler = nullptr;
bool handlers_installed = false;

constexpr int kProbeMilliseconds = 2000;

int OnXError(Display* d, XErrorEvent* event) {
  if (d == display) return 0;  // a window already gone and the like
  return previous_error_handler != nullptr ? previous_error_handler(d, event) : 0;
}

int OnIOError(Display* d) {
  if (d == display) return 0;  // the exit handler below takes it from here
  return previous_io_handler != nullptr ? previous_io_handler(d) : 0;
}

void OnDisplayLost(Display*, void*) {
  display_dead = true;
  // The toolkit must stop polling a descriptor that now reads end-of-file.
  if (display != nullptr) Fl::remove_fd(ConnectionNumber(display));
}

void Silent(const char*, ...) {}

// Milliseconds left until a deadline, at least 0.
int MillisecondsLeft(std::chrono::steady_clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Connects a socket to the display's server, or gives -1. Names: ":N",
// "unix:N", "host:N" (with ".S" screen suffixes), and absolute socket paths.
int ConnectToServer(const std::string& name) {
  std::size_t colon = name.rfind(':');
  if (colon == std::string::npos) return -1;
  std::string host = name.substr(0, colon);
  std::string number = name.substr(colon + 1);
  number = number.substr(0, number.find('.'));
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return -1;

  if (host.empty() || host == "unix" || host.front() == '/') {
    std::string path = host.front() == '/' ? name.substr(0, colon) : "/tmp/.X11-unix/X" + number;
    if (host.empty() || host == "unix") {
      // The abstract socket first, as libxcb does, then the file.
      for (bool abstract : {true, false}) {
        int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return -1;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::size_t offset = abstract ? 1 : 0;
        if (path.size() + offset >= sizeof(address.sun_path)) {
          close(fd);
          return -1;
        }
        std::memcpy(address.sun_path + offset, path.data(), path.size());
        socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                                  path.size() + (abstract ? 0 : 1));
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0) return fd;
        close(fd);
      }
      return -1;
    }
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path)) {
      close(fd);
      return -1;
    }
    std::memcpy(address.sun_path, path.data(), path.size());
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
    close(fd);
    return -1;
  }

  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  std::string port = std::to_string(6000 + std::atoi(number.c_str()));
  if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) return -1;
  int result = -1;
  for (addrinfo* a = found; a != nullptr && result < 0; a = a->ai_next) {
    int fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
    if (fd < 0) continue;
    if (connect(fd, a->ai_addr, a->ai_addrlen) == 0 || errno == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      int error = 0;
      socklen_t size = sizeof error;
      if (poll(&p, 1, kProbeMilliseconds) == 1 &&
          getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        result = fd;
        continue;
      }
    }
    close(fd);
  }
  freeaddrinfo(found);
  return result;
}

// True when a server listens on the display and answers a connection set-up
// within the bound. Xlib's own opening would wait for ever on a server that
// accepts the connection but never replies (a stopped server, say).
bool ServerAnswers(const char* name) {
  int fd = ConnectToServer(name);
  if (fd < 0) return false;
  // The set-up request: byte order, protocol 11.0, no authorisation. Any
  // reply, a refusal for want of authorisation included, is an answer.
  const unsigned char setup[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  bool answered = false;
  if (send(fd, setup, sizeof setup, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof setup)) {
    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kProbeMilliseconds);
    pollfd p{fd, POLLIN, 0};
    int ready = 0;
    do {
      ready = poll(&p, 1, MillisecondsLeft(deadline));
    } while (ready < 0 && errno == EINTR);
    unsigned char byte = 0;
    answered = ready == 1 && recv(fd, &byte, 1, 0) == 1;
  }
  close(fd);
  return answered;
}

// The library unloads: our connection goes with it, unless a popup of
// another thread is still using it or the server has already gone.
struct CloseAtUnload {
  ~CloseAtUnload() {
    if (display != nullptr && !display_dead && !popup_open) {
      Fl::remove_fd(ConnectionNumber(display));
      XCloseDisplay(display);
      display = nullptr;
    }
  }
} close_at_unload;

}  // namespace

bool AcquirePopup() {
  bool expected = false;
  return popup_open.compare_exchange_strong(expected, true);
}

void ReleasePopup() {
  popup_open = false;
}

void InstallErrorHandlers() {
  if (handlers_installed) return;
  previous_error_handler = XSetErrorHandler(OnXError);
  previous_io_handler = XSetIOErrorHandler(OnIOError);
  handlers_installed = true;
}

void RestoreErrorHandlers() {
  if (!handlers_installed) return;
  // Put the host's handlers back unless the host replaced ours meanwhile.
  XErrorHandler current = XSetErrorHandler(previous_error_handler);
  if (current != OnXError) XSetErrorHandler(current);
  XIOErrorHandler current_io = XSetIOErrorHandler(previous_io_handler);
  if (current_io != OnIOError) XSetIOErrorHandler(current_io);
  handlers_installed = false;
}

bool DisplayAlive() {
  if (display == nullptr || display_dead) return false;
  // A server gone since the last popup shows as end-of-file on the socket;
  // reading it raises the I/O error, which the exit handler turns into a flag.
  pollfd p{ConnectionNumber(display), POLLIN, 0};
  if (poll(&p, 1, 0) == 1) XPending(display);
  return !display_dead;
}

bool DisplayLost() {
  return display == nullptr || display_dead;
}

void SyncDisplay() {
  if (!DisplayLost()) XSync(display, False);
}

bool ConnectDisplay() {
  if (display != nullptr) return DisplayAlive();
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr || *name == '\0' || !ServerAnswers(name)) return false;
  Display* opened = XOpenDisplay(name);
  if (opened == nullptr) return false;
  fcntl(ConnectionNumber(opened), F_SETFD, FD_CLOEXEC);
  XSetIOErrorExitHandler(opened, OnDisplayLost, nullptr);
  display = opened;
  SetupToolkit();
  fl_open_display(display);
  return true;
}

void SetupToolkit() {
  // The toolkit must never print or end the process.
  Fl::warning = Silent;
  Fl::error = Silent;
  Fl::fatal = Silent;
  InstallKeyDispatch();
}

}  // namespace daykit::runtime
