// The platform factory of a build without a GUI: the shipped libraries'
// platform is the one that never has a window.
#include "runtime/window_services/window_platform.h"

namespace daykit::runtime {

const WindowPlatform& Platform() {
  return NoWindowPlatform();
}

}  // namespace daykit::runtime
