/*
 * Loads each library on first use; a throw leaves its optional empty.
 */
#include "programs/daykit/loading/libraries.h"

namespace daykit::host {

void Libraries::OpenEdition() {
  edition_ = OpenLibrary(request_);
}

void Libraries::OpenBusiness() {
  business_ = OpenBusinessLibrary();
}

}  // namespace daykit::host
