// Loading an edition on Windows: LoadLibrary, then GetProcAddress by name or
// by ordinal (the ordinal in the low word of the name pointer).
#include <windows.h>

#include <string>

#include "tools/daykit/failure.h"
#include "tools/daykit/library.h"
#include "tools/daykit/library_binding.h"

namespace daykit::host {
namespace {

std::string ModulePath(HMODULE module) {
  char buffer[MAX_PATH * 2];
  const DWORD n = GetModuleFileNameA(module, buffer, sizeof buffer);
  // A path that does not fit makes the call return the full buffer size, so that case gives an
  // empty string rather than a cut path.
  return n > 0 && n < sizeof buffer ? std::string(buffer, n) : std::string{};
}

std::string Directory(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string{} : path.substr(0, slash);
}

std::string LastError() {
  // Fetched before anything else, since later system calls may overwrite it.
  const DWORD code = GetLastError();
  char* text = nullptr;
  FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<LPSTR>(&text), 0, nullptr);
  std::string message = text != nullptr ? text : "error " + std::to_string(code);
  LocalFree(text);
  // System messages end in a full stop and a line break; both go, so that the text can end a
  // one-line message.
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                              message.back() == ' ' || message.back() == '.'))
    message.pop_back();
  return message;
}

bool FileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

HMODULE Load(const std::string& path) {
  // The DLL's own folder is searched for what it needs, not the current one.
  return LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

// Tries the path asked for, then the program's own folder, then ..\lib, then the system's DLL
// search. `opened` is set before each attempt and names the file that was loaded.
HMODULE Open(const LibraryRequest& request, std::string& opened) {
  const std::string file = EditionFileName(request.edition);
  // An explicit path is final: when it fails, no other place is tried.
  if (!request.path.empty()) {
    opened = request.path;
    if (HMODULE module = Load(opened)) return module;
    throw LibraryError("cannot load " + request.path + ": " + LastError());
  }
  const std::string here = Directory(ModulePath(nullptr));
  for (const std::string& candidate : {here + "\\" + file, here + "\\..\\lib\\" + file}) {
    // An empty `here` would make the candidates start at the root of the drive, so they are
    // skipped. A file that exists but does not load ends the search with its own error, so a
    // broken copy is not hidden by another one found later.
    if (here.empty() || !FileExists(candidate)) continue;
    opened = candidate;
    if (HMODULE module = Load(candidate)) return module;
    throw LibraryError("cannot load " + candidate + ": " + LastError());
  }
  opened = file;
  if (HMODULE module = LoadLibraryA(file.c_str())) return module;
  throw LibraryError("cannot load " + file + ": not found beside " +
                     (here.empty() ? std::string("this program") : here) +
                     " nor on the DLL search path (give --library PATH)");
}

}  // namespace

// Any value other than DAYKIT_EDITION16 gets the 32-bit name.
std::string EditionFileName(int edition) {
  return edition == DAYKIT_EDITION16 ? "daykit16.dll" : "daykit32.dll";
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
  // Asks the system for the full path, since `opened` may be just a file name found through the
  // search path; `opened` remains the fallback.
  library.path = loaded.empty() ? opened : loaded;
  return library;
}

// The empty string makes --version print "of unknown version".
std::string LibraryVersion(const Library&) {
  return {};  // the DLL's file name carries none
}

}  // namespace daykit::host
