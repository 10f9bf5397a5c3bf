// The platform factory of the test build: windows that exist only as records
// (scripted_backend.h), which come from watching the core through its
// test-only hook.
#include "runtime/backends/scripted/scripted_platform.h"

namespace daykit::runtime {

const WindowPlatform& Platform() {
  // The first popup asks for the platform before the core notes anything of
  // its window.
  static const bool watching = (SetCoreObserverTestOnly(&scripted::ScriptedObserver()), true);
  (void)watching;
  return scripted::ScriptedPlatform();
}

}  // namespace daykit::runtime
