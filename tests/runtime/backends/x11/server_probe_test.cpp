// The display probe against a fake server on a socket path; the cookie it
// chooses against libXau's own choice; the set-up replies it takes.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "runtime/backends/x11/connection_setup.h"
#include "runtime/backends/x11/x11.h"

// After the test framework: X.h defines None, a name the framework uses.
#include <X11/X.h>
#include <X11/Xauth.h>

namespace daykit::runtime {
namespace {

// A listening socket in a fresh folder; its display name is "PATH:0".
struct FakeServer {
  std::string folder;
  std::string path;
  int listener = -1;

  // mkdtemp() fills in the X's in place, so the name has to be a writable array. Once listen()
  // returns, the kernel queues connections, so a client may connect before an answering thread has
  // reached accept().
  FakeServer() {
    char name[] = "/tmp/dk_probe_XXXXXX";
    folder = mkdtemp(name);
    path = folder + "/X0";
    listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener, 4);
  }
  ~FakeServer() {
    close(listener);
    // rmdir() removes only an empty folder, so the socket file goes first.
    unlink(path.c_str());
    rmdir(folder.c_str());
  }
  std::string Display() const { return path + ":0"; }

  // Accepts one client, reads its set-up and sends reply.
  std::thread Answer(std::string reply) {
    // The reply is copied into the thread, but the server is held by pointer: the caller must join
    // the thread before the FakeServer goes away.
    return std::thread([this, reply] {
      int fd = accept(listener, nullptr, nullptr);
      char setup[12];
      // Twelve bytes are the fixed head of an X set-up request. MSG_WAITALL keeps a head that
      // arrives in pieces from being taken for a short one.
      if (fd < 0 || recv(fd, setup, sizeof setup, MSG_WAITALL) != sizeof setup) return;
      // Without MSG_NOSIGNAL, a client that has already hung up would end the whole test process
      // with SIGPIPE.
      send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
      close(fd);
    });
  }
};

// A refusal: status 0, the reason's length, protocol 11.0, then the reason
// padded to 4-byte units whose count ends the head.
std::string Refusal(const std::string& reason) {
  // Rounds up to whole units: the 22 bytes of "No protocol specified\n" make 6 units, so 2 zero
  // bytes follow the reason. An empty reason makes 0 units and leaves the eight-byte head alone.
  std::size_t units = (reason.size() + 3) / 4;
  std::string reply = {0, static_cast<char>(reason.size()), 11, 0, 0,
                       0, static_cast<char>(units),         0};
  return reply + reason + std::string(4 * units - reason.size(), '\0');
}

// Some of these names are malformed; others, such as ":63999", are well formed and rely on nothing
// listening there.
TEST(ServerProbe, NamesThatNameNoServerAnswerNothing) {
  for (const char* name : {"", ":", ":x", "nohost", ":0x1", ":1.", "unix:", ":99999999",
                           "/no/such/socket:0", ":63999", "unix:63999.0"})
    EXPECT_FALSE(AskServer(name).answered) << name;
}

TEST(ServerProbe, KeepsTheReasonOfARefusal) {
  FakeServer server;
  // Lengths 22, 1, 4 and 0 need 2, 3, 0 and 0 bytes of padding, so padding that leaked into the
  // reason would show as a mismatch.
  for (std::string reason : {"No protocol specified\n", "x", "abcd", ""}) {
    std::thread answering = server.Answer(Refusal(reason));
    ServerAnswer answer = AskServer(server.Display().c_str());
    answering.join();
    EXPECT_TRUE(answer.answered);
    EXPECT_EQ(answer.refusal, reason);
  }
}

TEST(ServerProbe, AnAcceptanceOrAShortReplyIsAnAnswerWithoutReason) {
  FakeServer server;
  // The lengths are given because a plain literal would end at its first zero byte. The second
  // reply is a refusal that promises a reason of 5 bytes and stops after its head's second byte.
  for (const std::string& reply : {std::string("\x01", 1), std::string("\0\5", 2)}) {
    std::thread answering = server.Answer(reply);
    ServerAnswer answer = AskServer(server.Display().c_str());
    answering.join();
    EXPECT_TRUE(answer.answered);
    EXPECT_EQ(answer.refusal, "");
  }
}

// An authority file entry as libXau writes it, big-endian lengths.
std::string Entry(std::uint16_t family, const std::string& address, const std::string& number,
                  const std::string& name, const std::string& data) {
  auto counted = [](const std::string& part) {
    // The braces build the string from two chars, so a zero high byte is kept: "alpha" becomes 0,
    // 5, then its letters.
    return std::string{static_cast<char>(part.size() >> 8), static_cast<char>(part.size() & 0xFF)} +
           part;
  };
  return std::string{static_cast<char>(family >> 8), static_cast<char>(family & 0xFF)} +
         counted(address) + counted(number) + counted(name) + counted(data);
}

// Random authority files, some cut inside an entry, and random questions:
// the cookie chosen is the one libXau's XauGetBestAuthByAddr() chooses with
// libxcb's two protocols.
TEST(ServerProbe, ChoosesTheCookieLibXauChooses) {
  char folder[] = "/tmp/dk_authority_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string path = std::string(folder) + "/authority";
  const char* saved = std::getenv("XAUTHORITY");
  // Copied because the setenv() below may invalidate what getenv() returned; afterwards the
  // pointer serves only to tell set from unset.
  const std::string saved_value = saved ? saved : "";
  // libXau finds its file through this variable, while BestCookie() is handed the same bytes
  // directly.
  setenv("XAUTHORITY", path.c_str(), 1);
  std::mt19937 random(20240105);
  auto pick = [&](const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
  };
  const std::vector<std::uint16_t> families = {FamilyLocal, FamilyWild, FamilyInternet,
                                               FamilyInternet6};
  const std::vector<std::string> addresses = {"alpha", "beta", std::string("\x7f\0\0\1", 4), ""};
  const std::vector<std::string> numbers = {"0", "1", "12", ""};
  // The last name is the MIT protocol's without its final character, which catches a comparison
  // that accepts a mere prefix.
  const std::vector<std::string> names = {"MIT-MAGIC-COOKIE-1", "XDM-AUTHORIZATION-1", "OTHER", "",
                                          "MIT-MAGIC-COOKIE-"};
  char xdm[] = "XDM-AUTHORIZATION-1", mit[] = "MIT-MAGIC-COOKIE-1";
  // The order is the preference: libXau favours an entry for an earlier protocol over one for a
  // later protocol, wherever they stand in the file.
  char* protocols[] = {xdm, mit};
  // The lengths leave out the terminating zero, giving 19 and 18.
  int lengths[] = {static_cast<int>(sizeof xdm - 1), static_cast<int>(sizeof mit - 1)};
  for (int round = 0; round < 1500; ++round) {
    std::string file;
    const int entries = std::uniform_int_distribution<int>(0, 6)(random);
    for (int i = 0; i < entries; ++i) {
      const std::uint16_t family = families[random() % families.size()];
      // The random number stored as data all but identifies the entry, so comparing data shows
      // which of several matching entries was chosen.
      file += Entry(family, pick(addresses), pick(numbers), pick(names), std::to_string(random()));
    }
    // The remainder is below the size, so at least one byte is lost; the cut may also fall exactly
    // between two entries or leave nothing.
    if (random() % 4 == 0 && !file.empty()) file.resize(random() % file.size());
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before libXau opens it.
    std::ofstream(path, std::ios::binary)
        .write(file.data(), static_cast<std::streamsize>(file.size()));
    for (int question = 0; question < 4; ++question) {
      const std::uint16_t family = families[random() % families.size()];
      const std::string address = pick(addresses), number = pick({"0", "1", "12"});
      SCOPED_TRACE("round " + std::to_string(round) + ", question " + std::to_string(question));
      Xauth* expected = XauGetBestAuthByAddr(
          family, static_cast<unsigned short>(address.size()), address.data(),
          static_cast<unsigned short>(number.size()), number.data(), 2, protocols, lengths);
      const std::optional<Cookie> chosen = BestCookie(file, family, address, number);
      // This has to stop the test on a mismatch, since the lines below dereference both results.
      ASSERT_EQ(chosen.has_value(), expected != nullptr);
      if (expected == nullptr) continue;
      EXPECT_EQ(chosen->name, std::string(expected->name, expected->name_length));
      EXPECT_EQ(chosen->data, std::string(expected->data, expected->data_length));
      XauDisposeAuth(expected);
    }
  }
  if (saved) {
    setenv("XAUTHORITY", saved_value.c_str(), 1);
  } else {
    unsetenv("XAUTHORITY");
  }
  unlink(path.c_str());
  rmdir(folder);
}

// Lowest byte first: Le(0x200000, 4) gives 0, 0, 0x20, 0. Bits above the requested bytes are
// dropped.
std::string Le(std::uint32_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
  return out;
}

// A server's acceptance, little-endian: one pixmap format, `screens` screens
// of one depth and one visual each; the root visual of screen 0 is
// root_visual.
std::string Acceptance(int screens = 1, std::uint32_t mask = 0x1FFFFF, std::uint32_t vendor = 18,
                       std::uint32_t root_visual = 0x21) {
  // The fixed part is 32 bytes. The vendor length, screen count and format count in it tell a
  // reader how far the lists after it extend.
  std::string body = Le(1, 4) + Le(0x200000, 4) + Le(mask, 4) + Le(256, 4) + Le(vendor, 2) +
                     Le(65535, 2) + Le(static_cast<std::uint32_t>(screens), 1) + Le(1, 1) +
                     std::string(4, '\0') + Le(8, 1) + Le(255, 1) + std::string(4, '\0');
  // The vendor is padded to 4 bytes while the head keeps its true length: 18 takes 20 bytes, 257
  // takes 260.
  body += std::string((vendor + 3) & ~3u, 'v');
  body += Le(24, 1) + Le(32, 1) + Le(32, 1) + std::string(5, '\0');
  for (int s = 0; s < screens; ++s) {
    // A screen is 40 bytes, followed by 8 for its depth and 24 for its visual. Root windows count
    // up from 0x100, so screen 1 has root 0x101.
    body += Le(0x100 + s, 4) + Le(0x20, 4) + Le(0xFFFFFF, 4) + Le(0, 4) + Le(0, 4) + Le(1024, 2) +
            Le(768, 2) + Le(270, 2) + Le(203, 2) + Le(1, 2) + Le(1, 2) +
            Le(s == 0 ? root_visual : 0x21, 4) + Le(0, 1) + Le(0, 1) + Le(24, 1) + Le(1, 1);
    body += Le(24, 1) + Le(0, 1) + Le(1, 2) + Le(0, 4);
    body += Le(0x21, 4) + Le(4, 1) + Le(8, 1) + Le(256, 2) + Le(0xFF0000, 4) + Le(0xFF00, 4) +
            Le(0xFF, 4) + Le(0, 4);
  }
  // The length counts 4-byte units after the eight-byte head. By default the body is 32 + 20 + 8 +
  // 72 = 132 bytes, hence 33 units.
  return std::string{1, 0} + Le(11, 2) + Le(0, 2) +
         Le(static_cast<std::uint32_t>(body.size() / 4), 2) + body;
}

// The replies Xlib takes as they are, and those it would complain of on
// standard error or leave without a root visual.
TEST(ServerProbe, TakesTheSetUpRepliesXlibTakes) {
  struct Case {
    const char* name;
    std::string reply;
    unsigned screen;
    bool usable;
  };
  std::string longer = Acceptance();
  longer += std::string(4, '\0');
  // The length field grows with the bytes, from 33 to 34, so the reply agrees with its own length
  // and only the lists fall short of it.
  longer[6] = static_cast<char>(longer[6] + 1);  // a unit the lists do not use
  std::string refused = Acceptance();
  refused[0] = 0;
  std::string version10 = Acceptance();
  version10[2] = 10;
  const Case cases[] = {
      {"a real server's", Acceptance(), 0, true},
      {"its second screen", Acceptance(2), 1, true},
      {"a screen it does not have", Acceptance(), 1, false},
      {"no resource ids", Acceptance(1, 0), 0, false},
      {"a vendor of 256 bytes", Acceptance(1, 0x1FFFFF, 256), 0, true},
      {"a vendor of 257 bytes", Acceptance(1, 0x1FFFFF, 257), 0, false},
      {"a root visual it does not list", Acceptance(1, 0x1FFFFF, 18, 0x99), 0, false},
      {"a unit more than its lists", longer, 0, false},
      {"a refusal", refused, 0, false},
      {"protocol 10", version10, 0, false},
  };
  for (const Case& c : cases) {
    SetupFacts facts;
    EXPECT_EQ(SetupReplyUsable(c.reply, c.screen, facts), c.usable) << c.name;
    if (c.usable) {
      // The root expected is that of screen 0 even when screen 1 is asked for, whose own root is
      // 0x101.
      EXPECT_EQ(facts.first_root, 0x100u) << c.name;
      EXPECT_EQ(facts.id_base, 0x200000u) << c.name;
    }
  }
  // Every reply cut short, its length field saying so or not.
  const std::string whole = Acceptance(2);
  for (std::size_t kept = 0; kept < whole.size(); ++kept) {
    std::string cut = whole.substr(0, kept);
    SetupFacts facts;
    EXPECT_FALSE(SetupReplyUsable(cut, 0, facts)) << kept;
    // The length field can only state whole units after the eight-byte head, so other cuts are
    // tried just with the original length.
    if (kept < 8 || (kept - 8) % 4 != 0) continue;
    // At 140 bytes kept this writes 33 units, which ends exactly after the first screen; the reply
    // must still fail because its head announces two.
    cut[6] = static_cast<char>((kept - 8) / 4);
    cut[7] = static_cast<char>((kept - 8) / 4 >> 8);
    EXPECT_FALSE(SetupReplyUsable(cut, 0, facts)) << kept << ", its length field saying so";
  }
}

}  // namespace
}  // namespace daykit::runtime
