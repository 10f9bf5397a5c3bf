// Libraries under the toolkit that print on descriptor 2 with no switch to
// stop them (fontconfig loading a broken configuration, libxcb relaying a
// server's refusal) are called with that descriptor pointing into a private
// file. Afterwards every line that is not theirs goes on to the real
// descriptor: whatever the host's other threads wrote meanwhile.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "runtime/backends/fltk/fltk_backend.h"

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

}  // namespace

void RunQuietly(const std::function<void()>& run,
                const std::function<bool(std::string_view line)>& theirs) {
  std::fflush(stderr);
  int saved = fcntl(2, F_DUPFD_CLOEXEC, 3);
  int capture = memfd_create("daykit-stderr", MFD_CLOEXEC);
  if (saved < 0 || capture < 0 || dup2(capture, 2) < 0) {
    if (saved >= 0) close(saved);
    if (capture >= 0) close(capture);
    run();
    return;
  }
  run();
  std::fflush(stderr);
  dup2(saved, 2);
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
