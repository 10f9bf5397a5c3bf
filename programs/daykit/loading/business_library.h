// Loading the business-calendar library at run time, as the editions are
// loaded: beside this program, then from ../lib, then the system's search.
#pragma once

#include <string>
#include <type_traits>

#include "daykit_business.h"
#include "programs/daykit/failure.h"

namespace daykit::host {

// Every call of the header's export table, under its name less "daykit_".
struct BusinessLibrary {
  std::string path;  // the file that was loaded
#define DAYKIT_HOST_BUSINESS_MEMBER_(stem, result, parameters) \
  decltype(&daykit_##stem) stem = nullptr;
  DAYKIT_BUSINESS_EXPORT_TABLE(DAYKIT_HOST_BUSINESS_MEMBER_)
#undef DAYKIT_HOST_BUSINESS_MEMBER_
};

// The library's file name on this platform.
std::string BusinessFileName();

// Throws LibraryError with one line when no file loads or a call does not
// bind. The library stays loaded until the process exits.
BusinessLibrary OpenBusinessLibrary();

// Binds every call through `find` (a name to its address, or null); throws
// LibraryError naming the first that is missing.
template <typename Find>
void BindBusinessCalls(BusinessLibrary& library, Find find) {
  const auto bind = [&](auto& entry, const char* name) {
    void* address = find(name);
    if (address == nullptr) throw LibraryError(library.path + " lacks the call " + name);
    entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(address);
  };
#define DAYKIT_HOST_BIND_BUSINESS_(stem, result, parameters) bind(library.stem, "daykit_" #stem);
  DAYKIT_BUSINESS_EXPORT_TABLE(DAYKIT_HOST_BIND_BUSINESS_)
#undef DAYKIT_HOST_BIND_BUSINESS_
}

}  // namespace daykit::host
