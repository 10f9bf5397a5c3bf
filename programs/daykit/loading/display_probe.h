// Whether the popups can reach a display. daykit does not link the X
// libraries: a child process loads the client library and asks, so that a
// server that accepts connections but never answers (a stopped one) costs
// at most kDisplayProbeMilliseconds, as it does the library itself.
//
// An X authority file the client libraries would wait on for ever (a FIFO,
// /dev/zero: only a regular file of bounded size is taken) is no display
// either, said at once, as the library then opens none.
//
// The probe runs while the popup does: a popup without a display returns
// within the library's own bound, and the answer is in by then. Once the
// server has answered, the child also opens the popups' window font, since
// where fontconfig finds no font the popups return at once without a window.
//
// On X11 the library draws its popups through its popup module, which it
// looks for in daykit/ beside its own file; the probe checks the same place
// first, so that a library without its module is told apart from a missing
// display.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace daykit::host {

inline constexpr int kDisplayProbeMilliseconds = 2000;

struct DisplayProbe {
  bool available = false;
  // Why not, when not, as the start of a sentence: "no display found (DISPLAY
  // is not set)", "the popup module could not be loaded (...)".
  std::string reason;
};

struct PendingDisplayProbe {
  std::optional<DisplayProbe> answer;  // known from the start, or once waited for
  int child = -1;                      // the asking process, while it runs
  int answer_fd = -1;                  // where it writes its answer
  std::chrono::steady_clock::time_point deadline;
  std::string display;
};

// library_path: the loaded library's file, symbolic links resolved.
PendingDisplayProbe StartDisplayProbe(const std::string& library_path);

// The answer: one already given is taken however long the popup was open
// (a person may take a minute to pick); one still to come is waited for
// until the probe's deadline at most.
DisplayProbe FinishDisplayProbe(PendingDisplayProbe& probe);

inline DisplayProbe ProbeDisplay(const std::string& library_path) {
  PendingDisplayProbe probe = StartDisplayProbe(library_path);
  return FinishDisplayProbe(probe);
}

}  // namespace daykit::host
