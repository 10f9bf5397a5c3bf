// Whether an X server answers on a display name, within a bound.
//
// Xlib's own opening would wait for ever on a server that accepts the
// connection but never replies (a stopped server, say), so the display is
// first probed with a socket of our own: connect, send a connection set-up,
// and wait a bounded time for any reply.
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>

#include "runtime/backends/fltk/fltk_backend.h"

namespace daykit::runtime {
namespace {

constexpr int kProbeMilliseconds = 2000;

// A display name taken apart: "host:N.S", where host may be empty, "unix",
// a host name or address, or an absolute socket path.
struct DisplayAddress {
  std::string host;
  std::string number;  // decimal digits only
};

std::optional<DisplayAddress> ParseDisplayName(const std::string& name) {
  std::size_t colon = name.rfind(':');
  if (colon == std::string::npos) return std::nullopt;
  DisplayAddress address{name.substr(0, colon), name.substr(colon + 1)};
  address.number = address.number.substr(0, address.number.find('.'));
  if (address.number.empty() ||
      address.number.find_first_not_of("0123456789") != std::string::npos ||
      address.number.size() > 5)
    return std::nullopt;
  return address;
}

// Milliseconds left until a deadline, at least 0.
int MillisecondsLeft(std::chrono::steady_clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// A connected local socket at path (in the abstract namespace when asked),
// or -1.
int ConnectLocal(const std::string& path, bool abstract) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::size_t offset = abstract ? 1 : 0;  // an abstract name starts with a zero byte
  if (path.size() + offset >= sizeof(address.sun_path)) return -1;
  std::memcpy(address.sun_path + offset, path.data(), path.size());
  socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size() +
                                            (abstract ? 0 : 1));
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0) return fd;
  close(fd);
  return -1;
}

// A TCP connection to one resolved address, made within the probe bound.
int ConnectTcpAddress(const addrinfo& a) {
  int fd = socket(a.ai_family, a.ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a.ai_protocol);
  if (fd < 0) return -1;
  if (connect(fd, a.ai_addr, a.ai_addrlen) == 0 || errno == EINPROGRESS) {
    pollfd p{fd, POLLOUT, 0};
    int error = 0;
    socklen_t size = sizeof error;
    if (poll(&p, 1, kProbeMilliseconds) == 1 &&
        getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
      return fd;
    }
  }
  close(fd);
  return -1;
}

// Display N of a host listens on TCP port 6000 + N.
int ConnectTcp(const DisplayAddress& address) {
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  std::string port = std::to_string(6000 + std::stoi(address.number));
  if (getaddrinfo(address.host.c_str(), port.c_str(), &hints, &found) != 0) return -1;
  int fd = -1;
  for (addrinfo* a = found; a != nullptr && fd < 0; a = a->ai_next) fd = ConnectTcpAddress(*a);
  freeaddrinfo(found);
  return fd;
}

// A socket connected to the display's server, or -1.
int ConnectToServer(const std::string& name) {
  std::optional<DisplayAddress> address = ParseDisplayName(name);
  if (!address) return -1;
  if (!address->host.empty() && address->host.front() == '/')
    return ConnectLocal(address->host, false);
  if (!address->host.empty() && address->host != "unix") return ConnectTcp(*address);
  // The abstract socket first, as libxcb does, then the file.
  std::string path = "/tmp/.X11-unix/X" + address->number;
  int fd = ConnectLocal(path, true);
  return fd >= 0 ? fd : ConnectLocal(path, false);
}

// True when a reply to the connection set-up arrives within the bound.
bool SetupAnswered(int fd) {
  // Byte order, protocol 11.0, no authorisation. Any reply, a refusal for
  // want of authorisation included, is an answer.
  const unsigned char setup[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  if (send(fd, setup, sizeof setup, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof setup))
    return false;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kProbeMilliseconds);
  pollfd p{fd, POLLIN, 0};
  int ready = 0;
  do {
    ready = poll(&p, 1, MillisecondsLeft(deadline));
  } while (ready < 0 && errno == EINTR);
  unsigned char byte = 0;
  return ready == 1 && recv(fd, &byte, 1, 0) == 1;
}

}  // namespace

bool ServerAnswers(const char* name) {
  int fd = ConnectToServer(name);
  if (fd < 0) return false;
  bool answered = SetupAnswered(fd);
  close(fd);
  return answered;
}

}  // namespace daykit::runtime
