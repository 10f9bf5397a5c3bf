// What the queries of one run share, made once in main and handed to the
// command's prepare step and to its handler for every query: the libraries,
// each opened by the first call that needs it, and what the command prepared.
// Nothing of it outlives the run, and nothing of it is global.
#pragma once

#include <optional>

#include "programs/daykit/commands/business_state.h"
#include "programs/daykit/loading/libraries.h"

namespace daykit::host {

struct Session {
  explicit Session(const LibraryRequest& request) : libraries(request) {}

  Libraries libraries;
  std::optional<BusinessState> business;  // made by PrepareBusiness
};

}  // namespace daykit::host
