// Libraries under the toolkit that print on descriptor 2 with no switch to
// stop them (fontconfig loading a broken configuration, libxcb relaying a
// server's refusal) are called with that descriptor pointing into a private
// file, and afterwards every line that is not theirs goes on to the real
// descriptor.
//
// Descriptor 2 belongs to the whole process: while it points elsewhere, a
// child another thread starts would keep the private file as its standard
// error, that thread's own lines would wait (or be lost, were the process to
// end), and its own dup2() onto 2 would be undone. So the descriptor is
// switched only while the calling thread is the process's only one, when no
// one else can see it; with other threads, run runs as it is, and what those
// libraries print reaches the host's standard error.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/backends/x11/x11.h"

namespace daykit::runtime {
namespace {

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  lseek(fd, 0, SEEK_SET);
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  return text;
}

void WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = write(fd, text.data(), text.size());
    if (n <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Whether the process runs this thread alone: the thread count of
// /proc/self/stat, the 20th field (the 18th after the command's closing
// parenthesis, which may itself hold blanks). No answer counts as no.
bool OnlyThread() {
  const int fd = open("/proc/self/stat", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::string stat = ReadAll(fd);
  close(fd);
  std::size_t at = stat.rfind(')');
  if (at == std::string::npos) return false;
  for (int field = 0; field < 18 && at != std::string::npos; ++field)
    at = stat.find_first_not_of(' ', stat.find(' ', at));
  return at != std::string::npos && std::strtol(stat.c_str() + at, nullptr, 10) == 1;
}

}  // namespace

void RunQuietly(const std::function<void()>& run,
                const std::function<bool(std::string_view line)>& theirs) {
  if (!OnlyThread()) {
    run();
    return;
  }
  std::fflush(stderr);
  const int flags = fcntl(2, F_GETFD);
  int saved = fcntl(2, F_DUPFD_CLOEXEC, 3);
  int capture = memfd_create("daykit-stderr", MFD_CLOEXEC);
  if (flags < 0 || saved < 0 || capture < 0 || dup2(capture, 2) < 0) {
    if (saved >= 0) close(saved);
    if (capture >= 0) close(capture);
    run();
    return;
  }
  run();
  std::fflush(stderr);
  dup2(saved, 2);
  fcntl(2, F_SETFD, flags);  // dup2() clears close-on-exec: the host's own flag comes back
  close(saved);
  std::string captured = ReadAll(capture);
  close(capture);
  for (std::string_view rest = captured; !rest.empty();) {
    std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end == std::string_view::npos ? end : end + 1);
    rest.remove_prefix(line.size());
    if (!theirs(line)) WriteAll(2, line);
  }
}

}  // namespace daykit::runtime
