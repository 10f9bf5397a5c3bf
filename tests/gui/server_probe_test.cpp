// The display probe against a fake server on a socket path, and the quiet run
// of a library that prints on descriptor 2.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "runtime/backends/x11/x11.h"

namespace daykit::runtime {
namespace {

// A listening socket in a fresh folder; its display name is "PATH:0".
struct FakeServer {
  std::string folder;
  std::string path;
  int listener = -1;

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
    unlink(path.c_str());
    rmdir(folder.c_str());
  }
  std::string Display() const { return path + ":0"; }

  // Accepts one client, reads its set-up and sends reply.
  std::thread Answer(std::string reply) {
    return std::thread([this, reply] {
      int fd = accept(listener, nullptr, nullptr);
      char setup[12];
      if (fd < 0 || recv(fd, setup, sizeof setup, MSG_WAITALL) != sizeof setup) return;
      send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
      close(fd);
    });
  }
};

// A refusal: status 0, the reason's length, protocol 11.0, then the reason
// padded to 4-byte units whose count ends the head.
std::string Refusal(const std::string& reason) {
  std::size_t units = (reason.size() + 3) / 4;
  std::string reply = {0, static_cast<char>(reason.size()), 11, 0, 0,
                       0, static_cast<char>(units),         0};
  return reply + reason + std::string(4 * units - reason.size(), '\0');
}

TEST(ServerProbe, NamesThatNameNoServerAnswerNothing) {
  for (const char* name : {"", ":", ":x", "nohost", ":0x1", ":1.", "unix:", ":99999999",
                           "/no/such/socket:0", ":63999", "unix:63999.0"})
    EXPECT_FALSE(AskServer(name).answered) << name;
}

TEST(ServerProbe, KeepsTheReasonOfARefusal) {
  FakeServer server;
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
  for (const std::string& reply : {std::string("\x01", 1), std::string("\0\5", 2)}) {
    std::thread answering = server.Answer(reply);
    ServerAnswer answer = AskServer(server.Display().c_str());
    answering.join();
    EXPECT_TRUE(answer.answered);
    EXPECT_EQ(answer.refusal, "");
  }
}

}  // namespace
}  // namespace daykit::runtime
