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

// Whether [address, address + length) lies within what a loaded segment
// maps: within the bytes it takes from the file (file_backed), or within
// all its memory.
bool InLoadedSegment(const std::vector<ElfW(Phdr)>& segments, std::uint64_t address,
                     std::uint64_t length, bool file_backed) {
  for (const ElfW(Phdr) & s : segments) {
    const std::uint64_t extent = file_backed ? s.p_filesz : s.p_memsz;
    if (s.p_type == PT_LOAD && address >= s.p_vaddr &&
        EndOf(address, length, 1) <= EndOf(s.p_vaddr, extent, 1))
      return true;
  }
  return false;
}

// The dynamic section as the loader reads it: where it is mapped, the same
// bytes as in the file, ended by its DT_NULL, every table it names mapped.
std::string DynamicSectionDamage(int fd, const std::vector<ElfW(Phdr)>& segments,
                                 const ElfW(Phdr) & dynamic) {
  constexpr const char* kOutside = "its dynamic section lies outside its loaded segments";
  bool mapped = false;
  for (const ElfW(Phdr) & s : segments)
    mapped =
        mapped ||
        (s.p_type == PT_LOAD && dynamic.p_vaddr >= s.p_vaddr && dynamic.p_offset >= s.p_offset &&
         dynamic.p_vaddr - s.p_vaddr == dynamic.p_offset - s.p_offset &&
         EndOf(dynamic.p_vaddr, dynamic.p_filesz, 1) <= EndOf(s.p_vaddr, s.p_filesz, 1));
  if (!mapped) return kOutside;
  // A few hundred entries in any real object; more is no dynamic section.
  constexpr std::uint64_t kMostEntries = 4096;
  const std::uint64_t count = dynamic.p_filesz / sizeof(ElfW(Dyn));
  if (count > kMostEntries) return kOutside;
  std::vector<ElfW(Dyn)> entries(count);
  if (!ReadAt(fd, entries.data(), entries.size() * sizeof(ElfW(Dyn)), dynamic.p_offset))
    return kOutside;
  for (const ElfW(Dyn) & entry : entries) {
    switch (entry.d_tag) {
      case DT_NULL:
        return {};
      // The entries the loader follows as addresses of tables and code.
      case DT_PLTGOT:
      case DT_HASH:
      case DT_GNU_HASH:
      case DT_STRTAB:
      case DT_SYMTAB:
      case DT_RELA:
      case DT_REL:
      case DT_JMPREL:
      case DT_INIT:
      case DT_FINI:
      case DT_INIT_ARRAY:
      case DT_FINI_ARRAY:
      case DT_VERSYM:
      case DT_VERDEF:
      case DT_VERNEED:
        if (!InLoadedSegment(segments, entry.d_un.d_ptr, 1, false))
          return "its dynamic section names a table outside its loaded segments";
        break;
      default:
        break;
    }
  }
  return "its dynamic section has no end";
}

// Where the loader looks once the segments are mapped: the program headers,
// and the dynamic section, inside loaded segments.
std::string PlacementDamage(int fd, const ElfW(Ehdr) & header,
                            const std::vector<ElfW(Phdr)>& segments) {
  const std::uint64_t table = segments.size() * sizeof(ElfW(Phdr));
  bool headers_loaded = false;
  for (const ElfW(Phdr) & s : segments)
    headers_loaded =
        headers_loaded || (s.p_type == PT_LOAD && header.e_phoff >= s.p_offset &&
                           EndOf(header.e_phoff, table, 1) <= EndOf(s.p_offset, s.p_filesz, 1));
  if (!headers_loaded) return "its program headers lie outside its loaded segments";
  for (const ElfW(Phdr) & s : segments) {
    if (s.p_type == PT_PHDR && !InLoadedSegment(segments, s.p_vaddr, s.p_memsz, true))
      return "its program headers lie outside its loaded segments";
    if (s.p_type != PT_DYNAMIC) continue;
    if (std::string damage = DynamicSectionDamage(fd, segments, s); !damage.empty()) return damage;
  }
  return {};
}

std::string Examine(int fd, const std::string& path) {
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return path + " is not a regular file";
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
  // Without program headers dlopen() refuses the file before mapping any.
  if (segments.empty()) return {};
  if (std::string damage = PlacementDamage(fd, header, segments); !damage.empty())
    return path + " is damaged (" + damage + ")";
  return {};
}

}  // namespace

std::string ElfFileShortfall(const std::string& path) {
  // Without blocking: a FIFO's open() would wait for a writer for ever.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return {};
  std::string problem = Examine(fd, path);
  close(fd);
  return problem;
}

}  // namespace daykit::runtime
