// The display connection of the FLTK backend and the guards around it.
//
// The display is opened on the first popup, by us and not by the toolkit: the
// toolkit's own opening calls exit() without a display and sets the process's
// locale. A display whose server does not serve a rehearsal of the whole
// connection within a bound (server_probe.cpp), or whose authority file is
// no regular file of a bounded size, counts as absent; an X error while it
// opens is ours, and reaches no handler of Xlib's.
// When the server dies, libX11's I/O-error exit handler (libX11 1.8) marks the
// display dead instead of ending the process; the popup then sees its window
// close, and every later popup of the process returns at once.
//
// Xlib's error handlers are process-wide and may belong to the host: ours are
// installed only while a popup runs (the only time our connection is read),
// handle our display silently, hand every other display to the handler they
// replaced, and are taken out again when the popup ends. Another copy of the
// toolkit's code (a host's own) may install its own over ours and restore in
// any order; whoever ends first cannot take the other out of the chain, so
// code whose handler another may still call stays mapped (the popup module
// is resident anyway), and at the end our handlers come out.
//
// A forked child inherits the connection's socket: it never uses, closes or
// writes to it, and its popups return their defined results at once.
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>

#include "runtime/backends/x11/x11.h"

namespace daykit::runtime {
namespace {

std::atomic<bool> popup_open{false};

Display* display = nullptr;  // ours, handed to the toolkit; lives to the end
pid_t opened_by = 0;         // the process that opened it
DisplayHooks hooks{};        // the toolkit's, told when it opens and goes
std::atomic<bool> display_dead{false};

XErrorHandler previous_error_handler = nullptr;
XIOErrorHandler previous_io_handler = nullptr;
bool handlers_installed = false;
sigset_t mask_before_popup;  // the popup thread's signal mask

// This thread is inside our XOpenDisplay(): what Xlib reports meanwhile is
// of the display being opened, which no one else has yet.
thread_local bool opening = false;

int OnXError(Display* d, XErrorEvent* event) {
  if (d == display || opening) return 0;  // a window already gone and the like
  return previous_error_handler != nullptr ? previous_error_handler(d, event) : 0;
}

// An I/O error inside our XOpenDisplay() cannot be kept from ending the
// process: Xlib then calls the display's exit handler, which is its own
// exit() until XOpenDisplay() returns. The rehearsal of the connection
// (server_probe.cpp) leaves it only to a server that fails between the
// rehearsal and the opening.
int OnIOError(Display* d) {
  if (d == display || opening) return 0;  // the exit handler below takes it from here
  return previous_io_handler != nullptr ? previous_io_handler(d) : 0;
}

// The toolkit must stop polling a descriptor that reads end-of-file, or is
// about to close.
void TellLost() {
  if (display != nullptr && hooks.lost != nullptr) hooks.lost(ConnectionNumber(display));
}

void OnDisplayLost(Display*, void*) {
  display_dead = true;
  TellLost();
}

// A write to a server that has just gone raises SIGPIPE, whose default ends
// the process. It is blocked on the popup's thread while the popup runs, and
// one raised meanwhile is taken off again before the thread's mask comes back.
void HoldBrokenPipe() {
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, &mask_before_popup);
}

void ReleaseBrokenPipe() {
  sigset_t pipe, pending;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  if (!sigismember(&mask_before_popup, SIGPIPE) && sigpending(&pending) == 0 &&
      sigismember(&pending, SIGPIPE)) {
    timespec now{};
    sigtimedwait(&pipe, nullptr, &now);
  }
  pthread_sigmask(SIG_SETMASK, &mask_before_popup, nullptr);
}

// Whether the connection is this process's own: a forked child inherits the
// parent's socket, and a word from the child would break the parent's stream.
bool OpenedHere() {
  return display != nullptr && opened_by == getpid();
}

// Keeps this library mapped for the rest of the process: another handler
// that replaced ours holds our handler as the one it hands on to.
void StayLoaded() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&OnXError), &info) == 0 || info.dli_fname == nullptr) return;
  if (void* self = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(self);
}

// The process ends (the module is never unloaded before): our handlers must
// not stay installed. Our connection goes with us, unless a popup of another
// thread still uses it, the server has already gone, or it is a parent's
// connection seen from a forked child, which drops it without a word to the
// server.
struct CloseAtUnload {
  ~CloseAtUnload() {
    if (OpenedHere() && !display_dead && !popup_open) {
      // Closing talks to the server, which may have gone meanwhile: its
      // errors are ours to handle.
      InstallErrorHandlers();
      TellLost();
      XCloseDisplay(display);
      display = nullptr;
      RestoreErrorHandlers();
    }
    XErrorHandler current = XSetErrorHandler(previous_error_handler);
    if (current != OnXError) XSetErrorHandler(current);
    XIOErrorHandler current_io = XSetIOErrorHandler(previous_io_handler);
    if (current_io != OnIOError) XSetIOErrorHandler(current_io);
  }
} close_at_unload;

// Whether there is room for a popup: the libraries under the toolkit
// (fontconfig, libxcb, libX11) crash or abort where an allocation fails, so a
// popup opens only with memory to spare for all it may allocate. A private
// writable mapping counts against both limits an allocation can meet, the
// address space (RLIMIT_AS) and the data segment (RLIMIT_DATA), as the
// kernel itself counts them; it is never touched, so it costs no memory.
bool RoomToSpare() {
  constexpr std::size_t kRoom = std::size_t{32} << 20;
  void* room = mmap(nullptr, kRoom, PROT_READ | PROT_WRITE,
                    MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (room == MAP_FAILED) return false;
  munmap(room, kRoom);
  return true;
}

bool OpenDisplay(const DisplayHooks& told) {
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr || *name == '\0') return false;
  if (!AskServer(name).answered || !ServerAccepts(name)) return false;
  LoadFontConfiguration();
  opening = true;
  Display* opened = XOpenDisplay(name);
  opening = false;
  if (opened == nullptr) return false;
  fcntl(ConnectionNumber(opened), F_SETFD, FD_CLOEXEC);
  XSetIOErrorExitHandler(opened, OnDisplayLost, nullptr);
  display = opened;
  opened_by = getpid();
  hooks = told;
  ChooseGlyphDrawing(display);
  if (hooks.opened != nullptr) hooks.opened(display);
  return true;
}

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
  // Ours may still be installed from an earlier popup that another handler
  // had covered; then what it hands on to stays as it was.
  XErrorHandler current = XSetErrorHandler(OnXError);
  if (current != OnXError) previous_error_handler = current;
  XIOErrorHandler current_io = XSetIOErrorHandler(OnIOError);
  if (current_io != OnIOError) previous_io_handler = current_io;
  handlers_installed = true;
  HoldBrokenPipe();
}

void RestoreErrorHandlers() {
  if (!handlers_installed) return;
  handlers_installed = false;
  ReleaseBrokenPipe();
  // Put back what we replaced. A handler installed over ours meanwhile (the
  // host's, or another library's popup still open) stays, and hands on to
  // ours, so this library then stays mapped.
  bool covered = false;
  XErrorHandler current = XSetErrorHandler(previous_error_handler);
  if (current != OnXError) {
    XSetErrorHandler(current);
    covered = true;
  }
  XIOErrorHandler current_io = XSetIOErrorHandler(previous_io_handler);
  if (current_io != OnIOError) {
    XSetIOErrorHandler(current_io);
    covered = true;
  }
  if (covered) StayLoaded();
}

bool DisplayAlive() {
  if (!OpenedHere() || display_dead) return false;
  // A server gone since the last popup shows as end-of-file on the socket;
  // reading it raises the I/O error, which the exit handler turns into a flag.
  pollfd p{ConnectionNumber(display), POLLIN, 0};
  if (poll(&p, 1, 0) == 1) XPending(display);
  return !display_dead;
}

bool DisplayLost() {
  return !OpenedHere() || display_dead;
}

void SyncDisplay() {
  if (!DisplayLost()) XSync(display, False);
}

bool ConnectDisplay(const DisplayHooks& told) {
  if (!RoomToSpare()) return false;
  if (display == nullptr) {
    // What the set-up opens and keeps (the display's socket, an input
    // method's) must not become a descriptor the host left closed.
    HoldLowDescriptors();
    const bool opened = OpenDisplay(told);
    ReleaseLowDescriptors();
    if (!opened) return false;
  }
  if (!DisplayAlive()) return false;
  // Checked on every popup until it holds: without a font, no window.
  return WindowFontOpens(display);
}

}  // namespace daykit::runtime
