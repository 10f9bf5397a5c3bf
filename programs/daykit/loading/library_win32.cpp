// Loading an edition on Windows: LoadLibraryEx from the folders we name, then
// GetProcAddress by name or by ordinal (the ordinal in the low word of the
// name pointer). The version is the DLL's version resource.
#include <windows.h>

#include <string>
#include <vector>

#include "programs/daykit/cli/file_names.h"
#include "programs/daykit/failure.h"
#include "programs/daykit/loading/library.h"
#include "programs/daykit/loading/library_binding.h"

namespace daykit::host {
namespace {

std::string ModulePath(HMODULE module) {
  char buffer[MAX_PATH * 2];
  const DWORD n = GetModuleFileNameA(module, buffer, sizeof buffer);
  return n > 0 && n < sizeof buffer ? std::string(buffer, n) : std::string{};
}

std::string Directory(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string{} : path.substr(0, slash);
}

// The system's message for the last error, about `file`. Messages are read
// with their inserts left alone (an insert read from nowhere is undefined);
// the file is then put where they name one ("%1 is not a valid Win32
// application").
std::string LastError(const std::string& file) {
  const DWORD code = GetLastError();
  char* text = nullptr;
  FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<LPSTR>(&text), 0, nullptr);
  std::string message = text != nullptr ? text : "error " + std::to_string(code);
  LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                              message.back() == ' ' || message.back() == '.'))
    message.pop_back();
  for (std::size_t at = message.find('%'); at != std::string::npos;
       at = message.find('%', at + 1)) {
    const std::size_t digits = message.find_first_not_of("0123456789", at + 1);
    const std::size_t end = digits == std::string::npos ? message.size() : digits;
    if (end == at + 1) continue;
    message.replace(at, end - at, file);
    at += file.size() - 1;
  }
  return message;
}

bool FileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A full path: the DLL is loaded from that file, and what it needs in turn is
// looked for beside it, beside this program and in the system folders, never
// in the current folder.
HMODULE Load(const std::string& path) {
  return LoadLibraryExA(path.c_str(), nullptr,
                        LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
}

std::string FullPath(const std::string& path) {
  char buffer[MAX_PATH * 2];
  const DWORD n = GetFullPathNameA(path.c_str(), sizeof buffer, buffer, nullptr);
  return n > 0 && n < sizeof buffer ? std::string(buffer, n) : path;
}

HMODULE Open(const LibraryRequest& request, std::string& opened) {
  const std::string file = EditionFileName(request.edition);
  if (!request.path.empty()) {
    // A name without a folder still names a file (in the current folder), not a search.
    opened = FullPath(request.path);
    if (HMODULE module = Load(opened)) return module;
    throw LibraryError("cannot load " + request.path + ": " + LastError(request.path));
  }
  return static_cast<HMODULE>(OpenBesideProgram(file, opened, " (give --library PATH)"));
}

}  // namespace

void* OpenBesideProgram(const std::string& file, std::string& opened, const std::string& hint) {
  const std::string here = Directory(ModulePath(nullptr));
  for (const std::string& candidate : {here + "\\" + file, here + "\\..\\lib\\" + file}) {
    if (here.empty() || !FileExists(candidate)) continue;
    opened = candidate;
    if (HMODULE module = Load(candidate)) return module;
    throw LibraryError("cannot load " + candidate + ": " + LastError(candidate));
  }
  // The system folders only: a DLL of this name in the current folder may
  // have been put there by anyone.
  opened = file;
  if (HMODULE module = LoadLibraryExA(file.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
    return module;
  }
  throw LibraryError("cannot load " + file + ": not found beside " +
                     (here.empty() ? std::string("this program") : here) +
                     " nor in the system folders" + hint);
}

std::string EditionFileName(int edition) {
  return edition == DAYKIT_EDITION16 ? DAYKIT_FILE_NAME16 : DAYKIT_FILE_NAME32;
}

std::string MissingPackageHint(const std::string&) {
  return {};
}

Library OpenLibrary(const LibraryRequest& request) {
  Library library;
  std::string opened;
  HMODULE module = Open(request, opened);
  library.handle = module;
  library.edition = request.edition;
  library.by_ordinal = request.by_ordinal;

  library.entries = BindEntries(request, opened, module);
  const std::string loaded = ModulePath(module);
  library.path = loaded.empty() ? opened : loaded;
  return library;
}

std::string LibraryVersion(const Library& library) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(library.path.c_str(), &ignored);
  if (size == 0) return {};
  std::vector<char> data(size);
  if (!GetFileVersionInfoA(library.path.c_str(), 0, size, data.data())) return {};
  VS_FIXEDFILEINFO* info = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&info), &length) ||
      info == nullptr || length < sizeof *info) {
    return {};
  }
  return std::to_string(HIWORD(info->dwFileVersionMS)) + "." +
         std::to_string(LOWORD(info->dwFileVersionMS)) + "." +
         std::to_string(HIWORD(info->dwFileVersionLS));
}

}  // namespace daykit::host
