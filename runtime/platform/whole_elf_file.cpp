#include "runtime/platform/whole_elf_file.h"

#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace daykit::runtime {
namespace {

// Whether count bytes at offset can be read from the file at fd.
bool ReadAt(int fd, void* into, std::size_t count, std::uint64_t offset) {
  auto* bytes = static_cast<char*>(into);
  while (count > 0) {
    ssize_t n = pread(fd, bytes, count, static_cast<off_t>(offset));
    if (n <= 0) return false;
    bytes += n;
    count -= static_cast<std::size_t>(n);
    offset += static_cast<std::uint64_t>(n);
  }
  return true;
}

// The end of count items of size bytes from offset, saturated: a header's
// numbers come from the file and may be anything.
std::uint64_t EndOf(std::uint64_t offset, std::uint64_t count, std::uint64_t size) {
  if (size != 0 && count > UINT64_MAX / size) return UINT64_MAX;
  std::uint64_t length = count * size;
  return offset > UINT64_MAX - length ? UINT64_MAX : offset + length;
}

std::string CutShort(const std::string& path, std::uint64_t size, std::uint64_t needed) {
  return path + " is cut short (" + std::to_string(size) + " bytes, its headers need " +
         (needed == UINT64_MAX ? std::string("more") : std::to_string(needed)) + ")";
}

std::string Examine(int fd, const std::string& path) {
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return path + " is not a file";
  const auto size = static_cast<std::uint64_t>(status.st_size);
  ElfW(Ehdr) header{};
  if (size < sizeof header) return CutShort(path, size, sizeof header);
  if (!ReadAt(fd, &header, sizeof header, 0) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
    return path + " is not an ELF file";
  // Another class lays its headers out otherwise; dlopen() refuses it from
  // the header alone.
  if (header.e_ident[EI_CLASS] != (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32)) return {};
  if (header.e_phnum > 0 && header.e_phentsize != sizeof(ElfW(Phdr)))
    return path + " has program headers of an unknown size";
  std::uint64_t needed = EndOf(header.e_phoff, header.e_phnum, sizeof(ElfW(Phdr)));
  if (needed > size) return CutShort(path, size, needed);
  if (header.e_shoff != 0) {
    const std::uint64_t sections = EndOf(header.e_shoff, header.e_shnum, header.e_shentsize);
    if (sections > size) return CutShort(path, size, sections);
  }
  std::vector<ElfW(Phdr)> segments(header.e_phnum);
  if (!ReadAt(fd, segments.data(), segments.size() * sizeof(ElfW(Phdr)), header.e_phoff))
    return CutShort(path, size, needed);
  for (const ElfW(Phdr) & segment : segments) {
    const std::uint64_t end = EndOf(segment.p_offset, segment.p_filesz, 1);
    if (end > size) return CutShort(path, size, end);
  }
  return {};
}

}  // namespace

std::string ElfFileShortfall(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string problem = Examine(fd, path);
  close(fd);
  return problem;
}

}  // namespace daykit::runtime
