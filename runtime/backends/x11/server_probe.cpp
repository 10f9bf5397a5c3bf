// Whether an X server answers on a display name, and serves us, within a
// bound.
//
// Xlib and libxcb wait without a bound at every step of a connection: for
// the connect, for each byte of the set-up reply (however long its length
// field says it is), and for the replies of the requests XOpenDisplay()
// makes before it returns. A server that stalls at any of them (a stopped
// server, a partial reply, a huge length field, a set-up answered and then
// nothing) would hold the popup, and the host, for ever. And once Xlib has
// connected, no wait of its can be ended from outside: closing its socket
// is an I/O error, which Xlib's exit handler, fixed for a display until
// XOpenDisplay() returns, answers with exit(). So every step is rehearsed
// first on a socket of our own, each within the bound, exactly as the
// libraries will speak it: the connect, the set-up with the cookie libxcb
// would choose, the whole reply, checked as Xlib checks it, and the first
// requests Xlib makes, answered without an error. The display is opened
// only after that, so libxcb has no refusal to write and Xlib no complaint.
// What no rehearsal can bound is a server that answers it and fails only
// on the next connection (stopped, or made to, in between): Xlib gives no
// way to bound its own waits, and that opening still waits as long as the
// server does.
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

#include "runtime/backends/x11/connection_setup.h"
#include "runtime/backends/x11/x11.h"
#include "runtime/platform/deadline.h"

namespace daykit::runtime {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kProbeMilliseconds = 2000;

Clock::time_point ProbeDeadline() {
  return Clock::now() + std::chrono::milliseconds(kProbeMilliseconds);
}

// A display name taken apart: "host:N.S", where host may be empty, "unix",
// a host name or address, or an absolute socket path.
struct DisplayAddress {
  std::string host;
  std::string number;   // decimal digits only
  unsigned screen = 0;  // S, 0 when not given
};

std::optional<DisplayAddress> ParseDisplayName(const std::string& name) {
  std::size_t colon = name.rfind(':');
  if (colon == std::string::npos) return std::nullopt;
  DisplayAddress address{name.substr(0, colon), name.substr(colon + 1)};
  const std::size_t dot = address.number.find('.');
  const std::string screen = dot == std::string::npos ? "" : address.number.substr(dot + 1);
  address.number = address.number.substr(0, dot);
  if (address.number.empty() ||
      address.number.find_first_not_of("0123456789") != std::string::npos ||
      address.number.size() > 5)
    return std::nullopt;
  if (!screen.empty() && screen.size() <= 5 &&
      screen.find_first_not_of("0123456789") == std::string::npos)
    address.screen = static_cast<unsigned>(std::stoul(screen));
  return address;
}

// A connected local socket at path (in the abstract namespace when asked),
// or -1. A server whose queue of connections is full (a stopped one) makes
// connect() wait; without blocking it says so, and is asked again until the
// deadline.
int ConnectLocal(const std::string& path, bool abstract, Clock::time_point deadline) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::size_t offset = abstract ? 1 : 0;  // an abstract name starts with a zero byte
  if (path.size() + offset >= sizeof(address.sun_path)) return -1;
  std::memcpy(address.sun_path + offset, path.data(), path.size());
  socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size() +
                                            (abstract ? 0 : 1));
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  for (;;) {
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
      return fd;
    }
    if (errno != EAGAIN && errno != EINTR) break;
    if (Clock::now() >= deadline) break;
    poll(nullptr, 0, 10);
  }
  close(fd);
  return -1;
}

// A TCP connection to one resolved address, made within the probe bound.
int ConnectTcpAddress(const addrinfo& a, Clock::time_point deadline) {
  int fd = socket(a.ai_family, a.ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a.ai_protocol);
  if (fd < 0) return -1;
  if (connect(fd, a.ai_addr, a.ai_addrlen) == 0 || errno == EINPROGRESS) {
    pollfd p{fd, POLLOUT, 0};
    int error = 0;
    socklen_t size = sizeof error;
    if (poll(&p, 1, MillisecondsLeft(deadline)) == 1 &&
        getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
      return fd;
    }
  }
  close(fd);
  return -1;
}

// Display N of a host listens on TCP port 6000 + N. The name is resolved
// under the resolver's own bounds (resolv.conf's timeout and attempts).
int ConnectTcp(const DisplayAddress& address, Clock::time_point deadline) {
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  std::string port = std::to_string(6000 + std::stoi(address.number));
  if (getaddrinfo(address.host.c_str(), port.c_str(), &hints, &found) != 0) return -1;
  int fd = -1;
  for (addrinfo* a = found; a != nullptr && fd < 0; a = a->ai_next)
    fd = ConnectTcpAddress(*a, deadline);
  freeaddrinfo(found);
  return fd;
}

// A socket connected to the display's server, or -1.
int ConnectToServer(const DisplayAddress& address, Clock::time_point deadline) {
  if (!address.host.empty() && address.host.front() == '/')
    return ConnectLocal(address.host, false, deadline);
  if (!address.host.empty() && address.host != "unix") return ConnectTcp(address, deadline);
  // The abstract socket first, as libxcb does, then the file.
  std::string path = "/tmp/.X11-unix/X" + address.number;
  int fd = ConnectLocal(path, true, deadline);
  return fd >= 0 ? fd : ConnectLocal(path, false, deadline);
}

// Reads at least count bytes of the reply into reply, waiting at most until
// the deadline; false on time-out or end of file.
bool ReadReply(int fd, std::string& reply, std::size_t count, Clock::time_point deadline) {
  char buffer[1024];
  while (reply.size() < count) {
    pollfd p{fd, POLLIN, 0};
    int ready = poll(&p, 1, MillisecondsLeft(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready != 1) return false;
    ssize_t n = recv(fd, buffer, std::min(sizeof buffer, count - reply.size()), 0);
    if (n <= 0) return false;
    reply.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

bool SendAll(int fd, const std::string& bytes) {
  return send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

std::string Le16(std::size_t n) {
  return std::string{static_cast<char>(n & 0xFF), static_cast<char>(n >> 8 & 0xFF)};
}

std::string Le32(std::uint32_t n) {
  return Le16(n & 0xFFFF) + Le16(n >> 16);
}

std::string Padded(std::string_view part) {
  return std::string(part) + std::string((4 - part.size() % 4) % 4, '\0');
}

// A connection set-up, little-endian, for protocol 11.0 with an
// authorisation (none when both parts are empty); each part is padded to 4.
std::string Setup(std::string_view auth_name, std::string_view auth_data) {
  return std::string{'l', 0} + Le16(11) + Le16(0) + Le16(auth_name.size()) +
         Le16(auth_data.size()) + std::string(2, '\0') + Padded(auth_name) + Padded(auth_data);
}

// The 8-byte head of the reply to a connection set-up and what it announces
// after it: the reason of a refusal, or all of an acceptance.
bool ReadSetupReply(int fd, std::string& reply, Clock::time_point deadline) {
  if (!ReadReply(fd, reply, 8, deadline)) return false;
  std::size_t units = static_cast<unsigned char>(reply[6]) |
                      static_cast<std::size_t>(static_cast<unsigned char>(reply[7])) << 8;
  return ReadReply(fd, reply, 8 + 4 * units, deadline);
}

// The answer to a connection set-up: any reply, a refusal included, shows a
// server at work. A refusal's reason is kept.
ServerAnswer AnswerToSetup(int fd) {
  if (!SendAll(fd, Setup({}, {}))) return {};
  const Clock::time_point deadline = ProbeDeadline();
  std::string reply;
  if (!ReadReply(fd, reply, 1, deadline)) return {};
  ServerAnswer answer{true, reply[0] == 1, {}};
  // A refusal (0) or a demand to authenticate (2): an 8-byte head whose last
  // two bytes count the 4-byte units of the reason that follows. A refusal
  // gives the reason's own length in its second byte.
  if (reply[0] == 1 || !ReadSetupReply(fd, reply, deadline)) return answer;
  const std::size_t units = (reply.size() - 8) / 4;
  std::size_t length = reply[0] == 0 ? static_cast<unsigned char>(reply[1]) : 4 * units;
  answer.refusal = reply.substr(8, std::min(length, 4 * units));
  return answer;
}

// The first requests XOpenDisplay() makes, sent as it sends them: whether
// big requests are offered, a graphics context of the first id granted (its
// default GC), the resource database of the first root window; then the GC
// freed again, and one request whose reply comes after all of theirs.
std::string FirstRequests(const SetupFacts& facts) {
  const std::string big_requests = "BIG-REQUESTS";
  constexpr std::uint32_t kResourceManager = 23, kString = 31;  // predefined atoms
  const std::string query_extension = std::string{98, 0} + Le16(2 + (big_requests.size() + 3) / 4) +
                                      Le16(big_requests.size()) + Le16(0) + Padded(big_requests);
  const std::string create_gc =
      std::string{55, 0} + Le16(4) + Le32(facts.id_base) + Le32(facts.first_root) + Le32(0);
  const std::string get_property = std::string{20, 0} + Le16(6) + Le32(facts.first_root) +
                                   Le32(kResourceManager) + Le32(kString) + Le32(0) + Le32(0);
  const std::string free_gc = std::string{60, 0} + Le16(2) + Le32(facts.id_base);
  const std::string get_input_focus = std::string{43, 0} + Le16(1);
  return query_extension + create_gc + get_property + free_gc + get_input_focus;
}
constexpr unsigned kFirstRequests = 5;

// Whether the server answers the first requests by the deadline without an
// error: an error there (an id it did not grant) would reach Xlib inside
// XOpenDisplay(), before the display is ours.
bool FirstRequestsAnswered(int fd, const SetupFacts& facts, Clock::time_point deadline) {
  if (!SendAll(fd, FirstRequests(facts))) return false;
  // Replies here are short; the GetProperty asks for no data at all.
  constexpr std::size_t kMostBytes = 1 << 16;
  std::size_t read = 0;
  for (;;) {
    std::string response;
    if (!ReadReply(fd, response, 32, deadline)) return false;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(response[i]); };
    if (byte(0) == 0) return false;  // an error
    const std::size_t sequence = byte(2) | std::size_t{byte(3)} << 8;
    const bool reply = byte(0) == 1, generic_event = (byte(0) & 0x7F) == 35;
    const std::size_t more = reply || generic_event
                                 ? 4 * (byte(4) | std::size_t{byte(5)} << 8 |
                                        std::size_t{byte(6)} << 16 | std::size_t{byte(7)} << 24)
                                 : 0;
    read += 32 + more;
    if (read > kMostBytes || !ReadReply(fd, response, 32 + more, deadline)) return false;
    if (reply && sequence == kFirstRequests) return true;
  }
}

// Whether xcb lets us in, asked through xcb itself: for the protocols we do
// not speak. Its refusal, if any, reaches standard error as xcb writes it;
// its wait is xcb's own, without a bound.
bool XcbAccepts(const char* name) {
  xcb_connection_t* c = xcb_connect(name, nullptr);
  const bool accepted = xcb_connection_has_error(c) == 0;
  xcb_disconnect(c);
  return accepted;
}

constexpr std::string_view kMitCookie = "MIT-MAGIC-COOKIE-1";

// The rehearsal on a connected socket: the set-up as libxcb will send it,
// the whole reply as Xlib will read it, the first requests answered.
std::optional<bool> ServesOn(int fd, const DisplayAddress& address, Clock::time_point deadline) {
  const CookieChoice choice = CookieFor(fd, address.number);
  if (!choice.problem.empty()) return false;  // the libraries would wait on it for ever
  if (choice.cookie && choice.cookie->name != kMitCookie) return std::nullopt;
  const std::string setup = choice.cookie ? Setup(kMitCookie, choice.cookie->data) : Setup({}, {});
  std::string reply;
  SetupFacts facts;
  return SendAll(fd, setup) && ReadSetupReply(fd, reply, deadline) &&
         SetupReplyUsable(reply, address.screen, facts) &&
         FirstRequestsAnswered(fd, facts, deadline);
}

}  // namespace

ServerAnswer AskServer(const char* name) {
  std::optional<DisplayAddress> address = ParseDisplayName(name);
  int fd = address ? ConnectToServer(*address, ProbeDeadline()) : -1;
  if (fd < 0) return {};
  ServerAnswer answer = AnswerToSetup(fd);
  close(fd);
  return answer;
}

bool ServerAccepts(const char* name) {
  std::optional<DisplayAddress> address = ParseDisplayName(name);
  const Clock::time_point deadline = ProbeDeadline();
  int fd = address ? ConnectToServer(*address, deadline) : -1;
  if (fd < 0) return false;
  const std::optional<bool> served = ServesOn(fd, *address, deadline);
  close(fd);
  return served ? *served : XcbAccepts(name);
}

}  // namespace daykit::runtime
