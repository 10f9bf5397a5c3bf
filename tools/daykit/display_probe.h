// Whether the popups can reach a display. daykit does not link the X
// libraries: it loads the client library at run time, only to ask.
#pragma once

#include <string>

namespace daykit::host {

struct DisplayProbe {
  bool available = false;
  std::string reason;  // why not, when not: "DISPLAY is not set", ...
};

DisplayProbe ProbeDisplay();

}  // namespace daykit::host
