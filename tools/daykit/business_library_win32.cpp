// The business-calendar DLL, looked for beside this program, then in the
// system folders (never the current folder).
#include <windows.h>

#include "tools/daykit/business_library.h"

namespace daykit::host {
namespace {

std::string ProgramDirectory() {
  char buffer[MAX_PATH * 2];
  const DWORD n = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
  if (n == 0 || n >= sizeof buffer) return {};
  const std::string path(buffer, n);
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string{} : path.substr(0, slash);
}

}  // namespace

std::string BusinessFileName() {
  return "daykit-business.dll";
}

BusinessLibrary OpenBusinessLibrary() {
  BusinessLibrary library;
  const std::string file = BusinessFileName();
  const std::string here = ProgramDirectory();
  HMODULE module = nullptr;
  if (!here.empty()) {
    library.path = here + "\\" + file;
    module = LoadLibraryExA(library.path.c_str(), nullptr,
                            LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
  }
  if (module == nullptr) {
    library.path = file;
    module = LoadLibraryExA(file.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  }
  if (module == nullptr) {
    throw LibraryError("cannot load " + file + ": not found beside " +
                       (here.empty() ? std::string("this program") : here) +
                       " nor in the system folders");
  }
  BindBusinessCalls(library, [&](const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(module, name));
  });
  return library;
}

}  // namespace daykit::host
