// The toolkit's side of our display: its process-wide settings, made once
// when the display opens, and the watch on the display's socket it gives up
// when the display goes.
#include <FL/Fl.H>
#include <FL/x.H>

#include "runtime/backends/fltk/fltk_backend.h"

namespace daykit::runtime {
namespace {

void Silent(const char*, ...) {}

void Opened(Display* display) {
  // The toolkit must never print or end the process.
  Fl::warning = Silent;
  Fl::error = Silent;
  Fl::fatal = Silent;
  InstallKeyDispatch();
  fl_open_display(display);
}

void Lost(int connection) {
  Fl::remove_fd(connection);
}

}  // namespace

const DisplayHooks& ToolkitDisplayHooks() {
  static const DisplayHooks hooks{Opened, Lost};
  return hooks;
}

}  // namespace daykit::runtime
