/*
 * Checks and reads through one open descriptor, so the file examined is the file read even if the
 * name changes meanwhile. ReadRegularFile opens and closes the descriptor around Examine, whose
 * early returns therefore need no cleanup. Whenever a problem is set, bytes is empty.
 */
#include "runtime/platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace daykit::runtime {
namespace {

RegularFile Examine(int fd, const std::string& path, std::size_t most_bytes) {
  RegularFile file{true, {}, {}};
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    file.problem = path + " is not a regular file";
    return file;
  }
  const std::string too_large = path + " is larger than " + std::to_string(most_bytes) + " bytes";
  if (static_cast<std::uintmax_t>(status.st_size) > most_bytes) {
    file.problem = too_large;
    return file;
  }
  // One byte more than allowed tells a file that grew since fstat().
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      file.problem = path + " cannot be read (" + std::strerror(errno) + ")";
      file.bytes.clear();
      return file;
    }
    if (n == 0) return file;
    file.bytes.append(buffer, static_cast<std::size_t>(n));
    // A file of exactly most_bytes passes; the buffer limits the overshoot to 4096 bytes before
    // reading stops.
    if (file.bytes.size() > most_bytes) {
      file.problem = too_large;
      file.bytes.clear();
      return file;
    }
  }
}

}  // namespace

RegularFile ReadRegularFile(const std::string& path, std::size_t most_bytes) {
  // O_NOCTTY keeps a terminal named here from becoming the controlling one; O_CLOEXEC keeps the
  // descriptor out of executed programs.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return {};
  RegularFile file = Examine(fd, path, most_bytes);
  close(fd);
  return file;
}

}  // namespace daykit::runtime
