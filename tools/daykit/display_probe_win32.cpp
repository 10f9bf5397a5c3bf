// Whether the popups can have a window on Windows: a hidden top-level window
// can be made (it cannot where no desktop is, a service's or Wine's without a
// display).
#include <windows.h>

#include "tools/daykit/display_probe.h"

namespace daykit::host {

DisplayProbe ProbeDisplay(const std::string&) {
  HWND probe = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  if (probe == nullptr) return {false, "no display found (no desktop to open a window on)"};
  DestroyWindow(probe);
  return {true, {}};
}

}  // namespace daykit::host
