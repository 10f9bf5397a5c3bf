// The platform without windows: no window can be had, so every popup returns
// its defined result at once, and the clipboard is always empty. The backend
// of a build without a GUI, and what a library whose popup module cannot be
// loaded falls back to.
#include "runtime/window_services/window_platform.h"

namespace daykit::runtime {

const WindowPlatform& NoWindowPlatform() {
  static const WindowPlatform platform{
      [](WindowCore*, const WindowDescription*) -> PlatformWindow* { return nullptr; },
      [](PlatformWindow*) {},
      [](PlatformWindow*, int) {},
      [](PlatformWindow*) { return 0; },
      [](PlatformWindow*) { return 0; },
      [](PlatformWindow*, int, TextSpan) {},
      [](PlatformWindow*, int, const TextSpan*, int) {},
      [](PlatformWindow*, int, int) {},
      [](PlatformWindow*, int) {},
      [](PlatformWindow*) { return -1; },
      [](PlatformWindow*, Key, bool) {},
      [](void*, void (*)(void*, TextSpan)) {},
      [](TextSpan) {},
  };
  return platform;
}

}  // namespace daykit::runtime
