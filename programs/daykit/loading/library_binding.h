// Binding the fourteen entry points of a loaded library (a dlopen handle or an
// HMODULE), by name or by ordinal, through the header's table.
#pragma once

#include <string>

#include "daykit.h"
#include "programs/daykit/failure.h"
#include "programs/daykit/loading/library.h"

namespace daykit::host {

// Throws LibraryError naming the first entry point that does not bind.
inline Entries BindEntries(const LibraryRequest& request, const std::string& opened,
                           void* library) {
  Entries entries{};
  const int missing =
      daykit_bind_all_as(library, request.edition, request.by_ordinal ? 1 : 0, &entries);
  if (missing != 0) {
    const bool sixteen = request.edition == DAYKIT_EDITION16;
    throw LibraryError(opened + " lacks the entry point " +
                       daykit_export_name(missing, request.edition) + " (ordinal " +
                       std::to_string(missing) + "): is it the " + (sixteen ? "16" : "32") +
                       "-bit edition?");
  }
  return entries;
}

}  // namespace daykit::host
