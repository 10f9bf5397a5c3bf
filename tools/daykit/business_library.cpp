#include "tools/daykit/business_library.h"

#include <dlfcn.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace daykit::host {
namespace {

std::string ExecutableDirectory() {
  char buffer[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  const std::string path(buffer, static_cast<std::size_t>(n));
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string{} : path.substr(0, slash);
}

bool FileExists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

void* Open(std::string& opened) {
  const std::string file = BusinessFileName();
  const std::string here = ExecutableDirectory();
  std::vector<std::string> beside;
  if (!here.empty()) beside = {here + "/" + file, here + "/../lib/" + file};
  for (const std::string& candidate : beside) {
    if (!FileExists(candidate)) continue;
    opened = candidate;
    if (void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
    const char* error = dlerror();
    throw LibraryError("cannot load " + candidate + ": " + (error ? error : "unknown error"));
  }
  // The installed name first, then the development link.
  for (const std::string& candidate : {file + ".1", file}) {
    opened = candidate;
    if (void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
  }
  throw LibraryError("cannot load " + file + ": not found beside " +
                     (here.empty() ? std::string("this program") : here) +
                     " nor on the system's library search path");
}

}  // namespace

std::string BusinessFileName() {
  return "libdaykit-business.so";
}

BusinessLibrary OpenBusinessLibrary() {
  BusinessLibrary library;
  void* handle = Open(library.path);
  BindBusinessCalls(library, [&](const char* name) { return dlsym(handle, name); });
  return library;
}

}  // namespace daykit::host
