/*
 * Loads an edition with dlopen, from the path given or by search, binds its entry points and
 * records which file they came from. OpenLibrary runs Open, then BindEntries, then ResolvedPath:
 * the name Open reports leads the binding's error message and stands in where the real path cannot
 * be found. In the search, a file that exists beside the program but does not load ends it with an
 * error, so a broken copy is never passed over for the system's.
 */
#include "programs/daykit/loading/library.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "programs/daykit/failure.h"
#include "programs/daykit/loading/library_binding.h"

namespace daykit::host {
namespace {

std::string ExecutableDirectory() {
  char buffer[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  // readlink writes no terminating null, so the length comes from its result.
  std::string path(buffer, static_cast<std::size_t>(n));
  const std::size_t slash = path.rfind('/');
  // /usr/bin/daykit gives /usr/bin without a closing slash, the form MissingPackageHint compares
  // with.
  return slash == std::string::npos ? std::string{} : path.substr(0, slash);
}

bool FileExists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

// dlerror's message, without the file name it starts with when that is `path`.
std::string LastError(const std::string& path = {}) {
  // Reading dlerror also clears it, so it is called once and the result kept.
  const char* error = dlerror();
  std::string message = error != nullptr ? error : "unknown error";
  if (!path.empty() && message.starts_with(path + ": ")) message.erase(0, path.size() + 2);
  return message;
}

// The file that holds a bound entry point.
std::string ResolvedPath(void* symbol, const std::string& fallback) {
  Dl_info info{};
  if (dladdr(symbol, &info) != 0 && info.dli_fname != nullptr) {
    char real[PATH_MAX];
    // The loader's name for the file may be a link; LibraryVersion needs the target, whose name
    // carries the full version.
    if (realpath(info.dli_fname, real) != nullptr) return real;
    return info.dli_fname;
  }
  return fallback;
}

void* Open(const LibraryRequest& request, std::string& opened) {
  const std::string file = EditionFileName(request.edition);
  if (!request.path.empty()) {
    // A name without a slash still names a file, not a search.
    opened = request.path.find('/') == std::string::npos ? "./" + request.path : request.path;
    // RTLD_NOW makes a missing function fail here, where it can be reported, not at a later call;
    // RTLD_LOCAL keeps the library's names out of other libraries' lookups.
    void* handle = dlopen(opened.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
      throw LibraryError("cannot load " + request.path + ": " + LastError(opened));
    return handle;
  }
  const std::string package =
      request.edition == DAYKIT_EDITION16 ? "libdaykit16-1" : "libdaykit32-1";
  const std::string install = MissingPackageHint(package);
  return OpenBesideProgram(
      file, opened,
      install.empty() ? " (give --library PATH)" : install + " or give --library PATH");
}

}  // namespace

void* OpenBesideProgram(const std::string& file, std::string& opened, const std::string& hint) {
  const std::string here = ExecutableDirectory();
  std::vector<std::string> beside;
  if (!here.empty()) beside = {here + "/" + file, here + "/../lib/" + file};
  for (const std::string& candidate : beside) {
    if (!FileExists(candidate)) continue;
    opened = candidate;
    void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
      throw LibraryError("cannot load " + candidate + ": " + LastError(candidate));
    return handle;
  }
  // The installed name first, then the development link.
  for (const std::string& candidate : {file + ".1", file}) {
    // Set before each try, so on success it holds the bare name that loaded, such as
    // libdaykit32.so.1, not a path.
    opened = candidate;
    if (void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
  }
  throw LibraryError("cannot load " + file + ": not found beside " +
                     (here.empty() ? std::string("this program") : here) +
                     " nor on the system's library search path" + hint);
}

std::string EditionFileName(int edition) {
  return edition == DAYKIT_EDITION16 ? "libdaykit16.so" : "libdaykit32.so";
}

std::string MissingPackageHint(const std::string& package) {
  return ExecutableDirectory() == "/usr/bin" ? "; install the package " + package : "";
}

Library OpenLibrary(const LibraryRequest& request) {
  Library library;
  std::string opened;
  library.handle = Open(request, opened);
  library.edition = request.edition;
  library.by_ordinal = request.by_ordinal;

  // Left loaded when a name is missing, like a library that binds: the process
  // ends right after.
  library.entries = BindEntries(request, opened, library.handle);
  // An address inside the library is all dladdr needs to name its file.
  library.path = ResolvedPath(dlsym(library.handle, "DOW"), opened);
  return library;
}

std::string LibraryVersion(const Library& library) {
  const std::size_t slash = library.path.rfind('/');
  const std::string name =
      slash == std::string::npos ? library.path : library.path.substr(slash + 1);
  const std::size_t so = name.find(".so.");
  if (so == std::string::npos) return {};
  // In libdaykit32.so.1.0.0 the mark is at 11, so the version starts at 15.
  const std::string version = name.substr(so + 4);
  for (char c : version) {
    // A suffix that is not all digits and dots, as in libdaykit32.so.1.bak, counts as no version.
    if ((c < '0' || c > '9') && c != '.') return {};
  }
  return version;
}

}  // namespace daykit::host
