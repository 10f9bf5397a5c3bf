/*
 * Opens the business-calendar library through the search the editions use and binds its calls by
 * dlsym; the path is filled before binding because a missing call's message starts with it.
 */
#include "programs/daykit/loading/business_library.h"

#include <dlfcn.h>

#include "programs/daykit/loading/library.h"

namespace daykit::host {

std::string BusinessFileName() {
  return "libdaykit-business.so";
}

BusinessLibrary OpenBusinessLibrary() {
  BusinessLibrary library;
  void* handle = OpenBesideProgram(BusinessFileName(), library.path,
                                   MissingPackageHint("libdaykit-business1"));
  BindBusinessCalls(library, [&](const char* name) { return dlsym(handle, name); });
  return library;
}

}  // namespace daykit::host
