// The backend of a build without a GUI: no window can be had, so every popup
// returns its defined result at once, and the clipboard is always empty.
#include "runtime/window_services/window_platform.h"

namespace daykit::runtime {

const WindowPlatform& Platform() {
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
      [](PlatformWindow*, int) {},
      [](void*, void (*)(void*, TextSpan)) {},
      [](TextSpan) {},
  };
  return platform;
}

}  // namespace daykit::runtime
