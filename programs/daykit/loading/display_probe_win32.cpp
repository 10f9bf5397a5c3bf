// Whether the popups can have a window on Windows: a hidden top-level window
// can be made (it cannot where no desktop is, a service's or Wine's without a
// display). The answer is known at once.
#include <windows.h>

#include "programs/daykit/loading/display_probe.h"

namespace daykit::host {

PendingDisplayProbe StartDisplayProbe(const std::string&) {
  PendingDisplayProbe probe;
  HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  if (window == nullptr) {
    probe.answer = DisplayProbe{false, "no display found (no desktop to open a window on)"};
  } else {
    DestroyWindow(window);
    probe.answer = DisplayProbe{true, {}};
  }
  return probe;
}

DisplayProbe FinishDisplayProbe(PendingDisplayProbe& probe) {
  return *probe.answer;
}

}  // namespace daykit::host
