/*
 * Reads a whole file into a string through a raw descriptor, on Windows and POSIX alike. Once the
 * file is open, its kind and size are looked up, then bytes are read until the end. The limit is
 * held against the stated size first and against the bytes really read later, since a pipe states
 * no size and a file may grow meanwhile. System failures leave as UnreadableFile with the text for
 * errno.
 */
#include "business/holidays/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "business/holidays/file_fault.h"

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace daykit::business {
namespace {

std::string Reason(int error) {
  return std::strerror(error);
}

// Closes the descriptor on every way out.
struct Descriptor {
  int fd;
  ~Descriptor() {
#if defined(_WIN32)
    if (fd >= 0) _close(fd);
#else
    if (fd >= 0) close(fd);
#endif
  }
};

int OpenForReading(const char* path) {
#if defined(_WIN32)
  // The path is UTF-8, whatever the process's code page.
  const int wide = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, nullptr, 0);
  if (wide <= 0) {
    // The Windows conversion reports failure without setting errno, which the caller turns into
    // the reason.
    errno = EILSEQ;
    return -1;
  }
  std::wstring name(static_cast<std::size_t>(wide), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, name.data(), wide);
  return _wopen(name.c_str(), _O_RDONLY | _O_BINARY);
#else
  return open(path, O_RDONLY | O_CLOEXEC);
#endif
}

long long ReadSome(int fd, char* into, std::size_t size) {
#if defined(_WIN32)
  return _read(fd, into, static_cast<unsigned>(size));
#else
  return read(fd, into, size);
#endif
}

}  // namespace

std::string ReadFileBytes(const char* path, std::size_t limit) {
  const Descriptor file{OpenForReading(path)};
  if (file.fd < 0) throw UnreadableFile{Reason(errno)};
#if defined(_WIN32)
  struct _stat64 status {};
  const bool known = _fstat64(file.fd, &status) == 0;
  const bool folder = known && (status.st_mode & _S_IFDIR) != 0;
  const bool regular = known && (status.st_mode & _S_IFREG) != 0;
#else
  struct stat status {};
  const bool known = fstat(file.fd, &status) == 0;
  const bool folder = known && S_ISDIR(status.st_mode);
  const bool regular = known && S_ISREG(status.st_mode);
#endif
  // POSIX opens a folder for reading without complaint, and only a read would fail.
  if (folder) throw UnreadableFile{Reason(EISDIR)};
  const auto too_large = [&] {
    return FileFault{
        0, "is larger than " + std::to_string(limit) + " bytes, the most a holiday file may hold"};
  };
  if (regular && static_cast<unsigned long long>(status.st_size) > limit) throw too_large();
  // The byte added to a regular file's size leaves room for the read that finds the end, so a file
  // that does not grow never needs a larger buffer.
  std::string bytes;
  // A regular file says its size; a pipe grows the buffer as it goes.
  bytes.resize(regular ? static_cast<std::size_t>(status.st_size) + 1 : std::size_t{1} << 16);
  std::size_t held = 0;
  for (;;) {
    if (held == bytes.size()) {
      // Growth stops at one byte over the limit, which is enough to prove the file too large. With
      // a limit of 100000, a pipe's full buffer of 65536 bytes grows to 100001 and not to 131072.
      if (held > limit) throw too_large();
      bytes.resize(std::min(bytes.size() * 2, limit + 1));
    }
    const long long got = ReadSome(file.fd, bytes.data() + held, bytes.size() - held);
    if (got > 0) {
      held += static_cast<std::size_t>(got);
      continue;
    }
    if (got == 0) break;
    // A signal cut the read off before it gave any bytes, so trying again loses nothing.
    if (errno == EINTR) continue;
    throw UnreadableFile{Reason(errno)};
  }
  // Needed when a pipe's first buffer is itself larger than the limit: the end can then come
  // before the buffer is full.
  if (held > limit) throw too_large();
  bytes.resize(held);
  return bytes;
}

}  // namespace daykit::business
