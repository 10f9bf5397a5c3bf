// The toolkit's process-wide settings, made once when our display opens.
#include <FL/Fl.H>

#include "runtime/backends/fltk/fltk_backend.h"

namespace daykit::runtime {
namespace {

void Silent(const char*, ...) {}

}  // namespace

void SetupToolkit() {
  // The toolkit must never print or end the process.
  Fl::warning = Silent;
  Fl::error = Silent;
  Fl::fatal = Silent;
  InstallKeyDispatch();
}

}  // namespace daykit::runtime
