// Whether the popups can reach a display. daykit does not link the X
// libraries: a child process loads the client library and asks, so that a
// server that accepts connections but never answers (a stopped one) costs
// at most kDisplayProbeMilliseconds, as it does the library itself.
//
// The probe runs while the popup does: a popup without a display returns
// within the library's own bound, and the answer is in by then.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace daykit::host {

inline constexpr int kDisplayProbeMilliseconds = 2000;

struct DisplayProbe {
  bool available = false;
  std::string reason;  // why not, when not: "DISPLAY is not set", ...
};

struct PendingDisplayProbe {
  std::optional<DisplayProbe> answer;  // known from the start, or once waited for
  int child = -1;                      // the asking process, while it runs
  std::chrono::steady_clock::time_point deadline;
  std::string display;
};

PendingDisplayProbe StartDisplayProbe();

// The answer, waiting for it until the probe's deadline at most.
DisplayProbe FinishDisplayProbe(PendingDisplayProbe& probe);

inline DisplayProbe ProbeDisplay() {
  PendingDisplayProbe probe = StartDisplayProbe();
  return FinishDisplayProbe(probe);
}

}  // namespace daykit::host
