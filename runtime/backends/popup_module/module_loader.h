// The library's side of the popup module: its platform, loaded on first use.
#pragma once

#include "runtime/window_services/window_platform.h"

namespace daykit::runtime {

// The module's platform, or the platform without windows where the module
// is missing, cannot be loaded or is of another build.
const WindowPlatform& ModulePlatform();

}  // namespace daykit::runtime
