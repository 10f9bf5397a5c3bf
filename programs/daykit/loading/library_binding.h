// Binding the fourteen entry points of a loaded library (a dlopen handle or an
// HMODULE), by name or by ordinal, through the header's table.
#pragma once

#include <string>

#include "daykit.h"
#include "programs/daykit/failure.h"
#include "programs/daykit/loading/library.h"

namespace daykit::host {

// Throws LibraryError naming the first entry point that does not bind, and
// the --edition to give where the file is the other edition.
inline Entries BindEntries(const LibraryRequest& request, const std::string& opened,
                           void* library) {
  Entries entries{};
  const int by_ordinal = request.by_ordinal ? 1 : 0;
  const int missing = daykit_bind_all_as(library, request.edition, by_ordinal, &entries);
  if (missing == 0) return entries;
  std::string message = opened + " lacks the entry point " +
                        daykit_export_name(missing, request.edition) + " (ordinal " +
                        std::to_string(missing) + ")";
  const int other = request.edition == DAYKIT_EDITION16 ? DAYKIT_EDITION32 : DAYKIT_EDITION16;
  Entries unused{};
  if (daykit_bind_all_as(library, other, by_ordinal, &unused) == 0) {
    // The editions are named by their first entry point, as the manual names them.
    message += std::string(": it is the ") + daykit_export_name(1, other) + " edition; " +
               (other == DAYKIT_EDITION16 ? "add --edition 16" : "use --edition 32, the default");
  } else {
    message += ": it is neither DayKit edition";
  }
  throw LibraryError(message);
}

}  // namespace daykit::host
