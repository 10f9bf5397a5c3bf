// The backend of a build without a GUI: the shipped libraries link it as
// their platform.
#include "runtime/window_services/window_platform.h"

namespace daykit::runtime {

const WindowPlatform& Platform() {
  return NoWindowPlatform();
}

}  // namespace daykit::runtime
