// The cookie libxcb would show a server, chosen as libXau chooses it, from
// the authority file as runtime/platform reads it: libXau's own reading
// would wait for ever on a FIFO and never end on /dev/zero.
#include <X11/X.h>
#include <X11/Xauth.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "runtime/backends/x11/connection_setup.h"
#include "runtime/platform/authority_file.h"

namespace daykit::runtime {
namespace {

// An entry of the file: a big-endian 16-bit family, then the address, the
// display number, the protocol name and its data, each a big-endian 16-bit
// length and its bytes.
struct Entry {
  std::uint16_t family = 0;
  std::string_view address, number, name, data;
};

// The next entry of `file`, moving `at` past it; nullopt at the end or where
// the file ends inside an entry, as libXau stops there.
std::optional<Entry> NextEntry(std::string_view file, std::size_t& at) {
  auto number16 = [&](std::uint16_t& value) {
    if (file.size() - at < 2) return false;
    value = static_cast<std::uint16_t>(static_cast<unsigned char>(file[at]) << 8 |
                                       static_cast<unsigned char>(file[at + 1]));
    at += 2;
    return true;
  };
  auto counted = [&](std::string_view& part) {
    std::uint16_t length = 0;
    if (!number16(length) || file.size() - at < length) return false;
    part = file.substr(at, length);
    at += length;
    return true;
  };
  Entry e;
  if (!number16(e.family) || !counted(e.address) || !counted(e.number) || !counted(e.name) ||
      !counted(e.data))
    return std::nullopt;
  return e;
}

constexpr std::string_view kProtocols[] = {"XDM-AUTHORIZATION-1", "MIT-MAGIC-COOKIE-1"};

}  // namespace

std::optional<Cookie> BestCookie(std::string_view file, std::uint16_t family,
                                 std::string_view address, std::string_view number) {
  std::optional<Cookie> best;
  std::size_t best_rank = std::size(kProtocols);
  std::size_t at = 0;
  while (std::optional<Entry> e = NextEntry(file, at)) {
    const bool address_matches = family == FamilyWild || e->family == FamilyWild ||
                                 (e->family == family && e->address == address);
    const bool number_matches = number.empty() || e->number.empty() || e->number == number;
    if (!address_matches || !number_matches) continue;
    for (std::size_t rank = 0; rank < best_rank; ++rank) {
      if (e->name != kProtocols[rank]) continue;
      best = Cookie{std::string(e->name), std::string(e->data)};
      best_rank = rank;
      break;
    }
    if (best_rank == 0) break;
  }
  return best;
}

CookieChoice CookieFor(int fd, const std::string& number) {
  sockaddr_storage peer{};
  socklen_t size = sizeof peer;
  if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) != 0) return {};
  std::uint16_t family = FamilyLocal;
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
    return {};
  }
  if (family == FamilyLocal) {
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0) return {};
    address = host;
  }
  const RegularFile file = ReadAuthorityFile();
  if (!file.problem.empty()) return {std::nullopt, file.problem};
  return {BestCookie(file.bytes, family, address, std::to_string(std::stoi(number))), {}};
}

}  // namespace daykit::runtime
