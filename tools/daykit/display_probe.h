// Whether the popups can reach a display. daykit does not link the X
// libraries: it loads the client library at run time, only to ask. On X11 the
// library draws its popups through its popup module, which it looks for in
// daykit/ beside its own file; daykit checks the same place first, so that a
// library without its module is told apart from a missing display.
#pragma once

#include <string>

namespace daykit::host {

struct DisplayProbe {
  bool available = false;
  // Why not, when not, as the start of a sentence: "no display found (DISPLAY
  // is not set)", "the popup module could not be loaded (...)".
  std::string reason;
};

// library_path: the loaded library's file, symbolic links resolved.
DisplayProbe ProbeDisplay(const std::string& library_path);

}  // namespace daykit::host
