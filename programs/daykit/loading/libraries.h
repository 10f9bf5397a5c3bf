// The libraries one run of daykit may call. Each is opened on its first use,
// through the search of OpenBesideProgram, so that a command loads only what
// it calls: the business commands run without either edition, the pure ones
// without the business library.
#pragma once

#include <optional>
#include <utility>

#include "programs/daykit/loading/business_library.h"
#include "programs/daykit/loading/library.h"

namespace daykit::host {

class Libraries {
 public:
  explicit Libraries(LibraryRequest request) : request_(std::move(request)) {}

  // The edition that --edition and --library name. Throws LibraryError.
  // Batch mode asks for it once a query: the test is inline, the loading not.
  const Library& Edition() {
    if (!edition_) [[unlikely]]
      OpenEdition();
    return *edition_;
  }
  // The business-calendar library. Throws LibraryError.
  const BusinessLibrary& Business() {
    if (!business_) [[unlikely]]
      OpenBusiness();
    return *business_;
  }

 private:
  void OpenEdition();
  void OpenBusiness();

  LibraryRequest request_;
  std::optional<Library> edition_;
  std::optional<BusinessLibrary> business_;
};

}  // namespace daykit::host
