// Whether the popups can have a window on Windows: the window station is one
// somebody sees (a service's or a logged-off task's is not, and a popup
// there would wait for ever), and a hidden top-level window can be made (it
// cannot where no desktop is, Wine's without a display). The answer is known
// at once.
#include <windows.h>

#include "programs/daykit/loading/display_probe.h"
#include "runtime/platform/window_station.h"

namespace daykit::host {

PendingDisplayProbe StartDisplayProbe(const std::string&) {
  PendingDisplayProbe probe;
  if (!runtime::WindowStationVisible()) {
    probe.answer = DisplayProbe{
        false,
        "no display found (the window station is not visible: a service, or a task run with "
        "nobody logged on)"};
    return probe;
  }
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
