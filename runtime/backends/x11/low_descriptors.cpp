// Descriptors 0, 1 and 2 kept occupied while the backend opens what it keeps.
//
// A new descriptor takes the lowest free number. In a host started with one of
// 0-2 closed (a service run with 2>&-), the display's socket would become the
// host's standard error, and the host's next write(2) would land in the X
// stream. So while what we keep is opened (the display's connection as it
// is set up, the clipboard's connections and its thread's pipe), each of
// 0-2 that is free holds /dev/null, read-only (a write to it fails as on a
// closed descriptor) and close-on-exec, and every socket and pipe of ours
// lands at 3 or above. Afterwards, and so for the rest of a popup, the ones
// we filled are closed again, unless the host has put a file of its own
// there meanwhile: the host's own open() and fork() meet its descriptors as
// it left them. What a popup opens only for a moment (a font file) may take
// a free one of 0-2 for that moment, read-only.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>

#include "runtime/backends/x11/x11.h"

namespace daykit::runtime {
namespace {

struct Filled {
  bool ours = false;
  dev_t device = 0;
  ino_t inode = 0;
};

std::mutex mutex;
int holders = 0;  // popups and connecting threads that hold them now
Filled filled[3];

// Whether fd is still the /dev/null we put there: the same file, with the
// close-on-exec flag that a host duplicating its own file there would have cleared.
bool StillOurs(int fd, const Filled& f) {
  struct stat now {};
  const int flags = fcntl(fd, F_GETFD);
  return flags >= 0 && (flags & FD_CLOEXEC) != 0 && fstat(fd, &now) == 0 &&
         now.st_dev == f.device && now.st_ino == f.inode;
}

}  // namespace

void HoldLowDescriptors() {
  std::lock_guard lock(mutex);
  if (holders++ > 0) return;
  // Each open takes the lowest free number: at most three rounds.
  for (;;) {
    const int fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat status {};
    if (fd > 2 || fstat(fd, &status) != 0) {
      close(fd);
      return;
    }
    filled[fd] = {true, status.st_dev, status.st_ino};
  }
}

void ReleaseLowDescriptors() {
  std::lock_guard lock(mutex);
  if (holders == 0 || --holders > 0) return;
  for (int fd = 0; fd < 3; ++fd) {
    if (filled[fd].ours && StillOurs(fd, filled[fd])) close(fd);
    filled[fd] = {};
  }
}

}  // namespace daykit::runtime
