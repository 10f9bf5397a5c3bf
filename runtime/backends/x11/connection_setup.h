// The pieces of an X connection's set-up that the X11 part speaks itself, on
// sockets of its own, before the X libraries connect (server_probe.cpp):
// which cookie libxcb would show the server, and whether the server's reply
// is one Xlib takes without a word on standard error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace daykit::runtime {

// x11/authority.cpp
struct Cookie {
  std::string name;  // the protocol: "MIT-MAGIC-COOKIE-1", "XDM-AUTHORIZATION-1"
  std::string data;
};

// The entry libXau's XauGetBestAuthByAddr() takes from the bytes of an
// authority file for an address and a display number, with libxcb's two
// protocols, XDM-AUTHORIZATION-1 first: the first entry for the address
// (or of the wild family) and the number (or none) whose protocol is the
// first of the two, else the first of the second.
std::optional<Cookie> BestCookie(std::string_view file, std::uint16_t family,
                                 std::string_view address, std::string_view number);

struct CookieChoice {
  std::optional<Cookie> cookie;  // what libxcb would send; none sends no authorisation
  std::string problem;           // the authority file cannot be read as one, and why
};

// The cookie libxcb would send on the connected socket fd for display number
// `number`: its address family and address (the host's name for local and
// loopback connections), from the authority file read as a regular file of
// bounded size.
CookieChoice CookieFor(int fd, const std::string& number);

// x11/setup_reply.cpp
// What a client goes on with from an acceptance.
struct SetupFacts {
  std::uint32_t first_root = 0;  // the first screen's root window
  std::uint32_t id_base = 0;     // the first id of the resources granted to the client
};

// Whether a server's whole reply to a connection set-up (the 8-byte head
// and the 4 * length bytes it announces) lets us in and is one Xlib takes
// as it is: protocol 11, every list within the reply's length and the
// length used exactly, a resource-id mask, a vendor name of at most 256
// bytes, and screen `screen` among the screens with its root visual among
// its visuals.
bool SetupReplyUsable(std::string_view reply, unsigned screen, SetupFacts& facts);

}  // namespace daykit::runtime
