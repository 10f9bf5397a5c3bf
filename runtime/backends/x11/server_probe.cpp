// Whether an X server answers on a display name, within a bound.
//
// Xlib's own opening would wait for ever on a server that accepts the
// connection but never replies (a stopped server, say), so the display is
// first probed with a socket of our own: connect, send a connection set-up,
// and wait a bounded time for any reply. Whether the server then lets us in,
// with the authorisation of our environment, is asked the same way, with the
// cookie libxcb would choose, so the display is opened only where it will be
// accepted and libxcb has no refusal to write.
#include <X11/X.h>
#include <X11/Xauth.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>

#include "runtime/platform/deadline.h"
#include "runtime/backends/x11/x11.h"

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

// Reads at least count bytes of the reply into reply, waiting at most until
// the deadline; false on time-out or end of file.
bool ReadReply(int fd, std::string& reply, std::size_t count,
               std::chrono::steady_clock::time_point deadline) {
  char buffer[1024];
  while (reply.size() < count) {
    pollfd p{fd, POLLIN, 0};
    int ready = poll(&p, 1, MillisecondsLeft(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready != 1) return false;
    ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    reply.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

// A connection set-up, little-endian, for protocol 11.0 with an
// authorisation (none when both parts are empty); each part is padded to 4.
std::string Setup(std::string_view auth_name, std::string_view auth_data) {
  auto le16 = [](std::size_t n) {
    return std::string{static_cast<char>(n & 0xFF), static_cast<char>(n >> 8 & 0xFF)};
  };
  auto padded = [](std::string_view part) {
    return std::string(part) + std::string((4 - part.size() % 4) % 4, '\0');
  };
  return std::string{'l', 0} + le16(11) + le16(0) + le16(auth_name.size()) +
         le16(auth_data.size()) + std::string(2, '\0') + padded(auth_name) + padded(auth_data);
}

// The answer to a connection set-up: any reply, a refusal included, shows a
// server at work. A refusal's reason is kept.
ServerAnswer AnswerToSetup(int fd, const std::string& setup = Setup({}, {})) {
  if (send(fd, setup.data(), setup.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(setup.size()))
    return {};
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kProbeMilliseconds);
  std::string reply;
  if (!ReadReply(fd, reply, 1, deadline)) return {};
  ServerAnswer answer{true, reply[0] == 1, {}};
  // A refusal (0) or a demand to authenticate (2): an 8-byte head whose last
  // two bytes count the 4-byte units of the reason that follows. A refusal
  // gives the reason's own length in its second byte.
  if (reply[0] == 1 || !ReadReply(fd, reply, 8, deadline)) return answer;
  std::size_t units = static_cast<unsigned char>(reply[6]) | static_cast<unsigned char>(reply[7])
                                                                 << 8;
  if (!ReadReply(fd, reply, 8 + 4 * units, deadline)) return answer;
  std::size_t length = reply[0] == 0 ? static_cast<unsigned char>(reply[1]) : 4 * units;
  answer.refusal = reply.substr(8, std::min(length, 4 * units));
  return answer;
}

constexpr std::string_view kMitCookie = "MIT-MAGIC-COOKIE-1";

// The authorisation entry libxcb would send on the connected socket fd for
// display number `number`, or null: the same address family and address
// (the host's name for local and loopback connections), the same
// preference of protocols.
Xauth* AuthorisationFor(int fd, const std::string& number) {
  sockaddr_storage peer{};
  socklen_t size = sizeof peer;
  if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) != 0) return nullptr;
  unsigned short family = FamilyLocal;
  std::string address;
  if (peer.ss_family == AF_INET6) {
    const in6_addr& a = reinterpret_cast<const sockaddr_in6&>(peer).sin6_addr;
    if (IN6_IS_ADDR_V4MAPPED(&a)) {
      in_addr v4{};
      std::memcpy(&v4, a.s6_addr + 12, sizeof v4);
      if (v4.s_addr != htonl(INADDR_LOOPBACK)) family = FamilyInternet;
      address.assign(reinterpret_cast<const char*>(&v4), sizeof v4);
    } else if (!IN6_IS_ADDR_LOOPBACK(&a)) {
      family = FamilyInternet6;
      address.assign(reinterpret_cast<const char*>(a.s6_addr), sizeof a.s6_addr);
    }
  } else if (peer.ss_family == AF_INET) {
    const in_addr& a = reinterpret_cast<const sockaddr_in&>(peer).sin_addr;
    if (a.s_addr != htonl(INADDR_LOOPBACK)) family = FamilyInternet;
    address.assign(reinterpret_cast<const char*>(&a), sizeof a);
  } else if (peer.ss_family != AF_UNIX) {
    return nullptr;
  }
  if (family == FamilyLocal) {
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0) return nullptr;
    address = host;
  }
  const std::string display = std::to_string(std::stoi(number));
  char xdm[] = "XDM-AUTHORIZATION-1", mit[] = "MIT-MAGIC-COOKIE-1";
  char* names[] = {xdm, mit};
  int lengths[] = {static_cast<int>(sizeof xdm - 1), static_cast<int>(sizeof mit - 1)};
  return XauGetBestAuthByAddr(family, static_cast<unsigned short>(address.size()), address.data(),
                              static_cast<unsigned short>(display.size()), display.data(), 2, names,
                              lengths);
}

// Whether xcb lets us in, asked through xcb itself: for the protocols we do
// not speak. Its refusal, if any, reaches standard error as xcb writes it.
bool XcbAccepts(const char* name) {
  xcb_connection_t* c = xcb_connect(name, nullptr);
  const bool accepted = xcb_connection_has_error(c) == 0;
  xcb_disconnect(c);
  return accepted;
}

}  // namespace

ServerAnswer AskServer(const char* name) {
  int fd = ConnectToServer(name);
  if (fd < 0) return {};
  ServerAnswer answer = AnswerToSetup(fd);
  close(fd);
  return answer;
}

bool ServerAccepts(const char* name) {
  std::optional<DisplayAddress> address = ParseDisplayName(name);
  int fd = address ? ConnectToServer(name) : -1;
  if (fd < 0) return false;
  Xauth* auth = AuthorisationFor(fd, address->number);
  std::optional<bool> accepted;
  if (auth == nullptr) {
    accepted = false;  // xcb would send no authorisation, which was refused
  } else if (std::string_view(auth->name, auth->name_length) == kMitCookie) {
    accepted = AnswerToSetup(fd, Setup(kMitCookie, {auth->data, auth->data_length})).accepted;
  }
  if (auth != nullptr) XauDisposeAuth(auth);
  close(fd);
  return accepted ? *accepted : XcbAccepts(name);
}

}  // namespace daykit::runtime
