// Files handed over by name, as the environment names the X authority file:
// only a regular file of a bounded size is read, and nothing waits.
#include "runtime/platform/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/platform/authority_file.h"

namespace daykit::runtime {
namespace {

namespace fs = std::filesystem;

// Gives a test its own folder and removes it with its contents, also when an ASSERT leaves the
// test early.
struct Folder {
  fs::path path;
  Folder() {
    char pattern[] = "/tmp/daykit-file-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~Folder() { fs::remove_all(path); }
};

void Write(const fs::path& path, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are in the file when
  // Write() returns.
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(RegularFile, OnlyARegularFileOfBoundedSizeIsRead) {
  Folder folder;
  const fs::path fifo = folder.path / "fifo", small = folder.path / "small",
                 large = folder.path / "large", empty = folder.path / "empty";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The explicit length keeps the leading zero byte, which would otherwise end the string at once.
  Write(small, std::string("\0\1abc", 5));
  Write(large, std::string(1001, 'x'));
  Write(empty, "");
  // A file that exists but is not read counts as found, with no bytes and a problem; a missing one
  // is not found and has no problem.
  struct Case {
    std::string path;
    bool found;
    std::string bytes, problem;
  };
  const Case cases[] = {
      {small, true, std::string("\0\1abc", 5), ""},
      {empty, true, "", ""},
      {large, true, "", large.string() + " is larger than 1000 bytes"},
      {fifo, true, "", fifo.string() + " is not a regular file"},  // opening it would wait
      {"/dev/zero", true, "", "/dev/zero is not a regular file"},  // reading it never ends
      {folder.path.string(), true, "", folder.path.string() + " is not a regular file"},
      {(folder.path / "missing").string(), false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const RegularFile file = ReadRegularFile(c.path, 1000);
    EXPECT_EQ(file.found, c.found);
    EXPECT_EQ(file.bytes, c.bytes);
    EXPECT_EQ(file.problem, c.problem);
  }
  // The limit is inclusive: 1001 bytes pass a limit of 1001, while the same file failed a limit of
  // 1000 above.
  EXPECT_EQ(ReadRegularFile(large, 1001).bytes, std::string(1001, 'x'));
}

// Named as the X libraries name it: XAUTHORITY when set, else .Xauthority
// in HOME.
TEST(RegularFile, TheAuthorityFileIsWhereTheXLibrariesLook) {
  const char* authority = std::getenv("XAUTHORITY");
  const char* home = std::getenv("HOME");
  // Copies are kept because changing the environment may invalidate the pointers, which later only
  // tell whether each variable was set.
  const std::string saved_authority = authority ? authority : "", saved_home = home ? home : "";
  unsetenv("XAUTHORITY");
  setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(AuthorityFilePath(), "/home/someone/.Xauthority");
  // A HOME that already ends in a slash must not yield "//.Xauthority".
  setenv("HOME", "/", 1);
  EXPECT_EQ(AuthorityFilePath(), "/.Xauthority");
  // HOME is still set here, so this also shows that XAUTHORITY takes precedence.
  setenv("XAUTHORITY", "/dev/zero", 1);
  EXPECT_EQ(AuthorityFilePath(), "/dev/zero");
  EXPECT_EQ(ReadAuthorityFile().problem, "the X authority file /dev/zero is not a regular file");
  unsetenv("HOME");
  unsetenv("XAUTHORITY");
  // With neither variable set there is no path, and reading reports nothing found.
  EXPECT_EQ(AuthorityFilePath(), "");
  EXPECT_FALSE(ReadAuthorityFile().found);
  // Both variables are unset by now, so one that was unset at the start needs no restoring.
  if (authority) setenv("XAUTHORITY", saved_authority.c_str(), 1);
  if (home) setenv("HOME", saved_home.c_str(), 1);
}

}  // namespace
}  // namespace daykit::runtime
