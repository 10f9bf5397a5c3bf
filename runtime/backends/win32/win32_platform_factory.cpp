// The platform factory of the Windows DLLs: every window a native dialog.
#include "runtime/backends/win32/win32_backend.h"

namespace daykit::runtime {

const WindowPlatform& Platform() {
  return Win32Platform();
}

}  // namespace daykit::runtime
