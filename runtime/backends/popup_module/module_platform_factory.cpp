// The platform factory of a shipped library on X11: its windows come from the
// popup module, loaded on the first popup.
#include "runtime/backends/popup_module/module_loader.h"

namespace daykit::runtime {

const WindowPlatform& Platform() {
  return ModulePlatform();
}

}  // namespace daykit::runtime
