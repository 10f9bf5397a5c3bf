// The business-calendar DLL, looked for as the editions are (beside this
// program, in ../lib, then the system folders, never the current folder).
#include <windows.h>

#include "programs/daykit/loading/business_library.h"
#include "programs/daykit/loading/library.h"

namespace daykit::host {

std::string BusinessFileName() {
  return "daykit-business.dll";
}

BusinessLibrary OpenBusinessLibrary() {
  BusinessLibrary library;
  HMODULE module = static_cast<HMODULE>(OpenBesideProgram(BusinessFileName(), library.path, ""));
  BindBusinessCalls(library, [&](const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(module, name));
  });
  return library;
}

}  // namespace daykit::host
