// The boundary between a public library and the popup module, the separately
// loaded file that holds the desktop backend and its toolkit
// (<libdir>/daykit/libdaykit-fltk.so.1 beside libdaykitE.so.1).
//
// The module cannot link the public library's hidden symbols, so each side
// hands the other a table: the library gives the core's functions a platform
// calls (CoreServices), the module gives its platform (PopupModule). Both
// tables open with their size, the interface number and the build identity;
// each side refuses a table whose three do not match its own, so a module of
// another build is never used, however its tables are laid out. The identity
// covers this header, the platform and description headers, the project's
// version and the compiler: the description crosses as a C++ record, which
// only the same compiler and standard library read alike.
//
// The module is loaded once per process and stays (RTLD_NODELETE): its display
// connection, fonts and clipboard thread outlive any public library that is
// unloaded, and every library loaded later reuses them. It serves one popup at
// a time, calling back the services of the library whose popup is open.
#pragma once

#include <cstddef>

#include "runtime/window_services/window_platform.h"

#ifndef DAYKIT_MODULE_BUILD_ID
#error "DAYKIT_MODULE_BUILD_ID is set where the public libraries and the popup module are built"
#endif

namespace daykit::runtime {

inline constexpr int kPopupModuleInterface = 1;
inline constexpr char kPopupModuleBuildId[] = DAYKIT_MODULE_BUILD_ID;
static_assert(sizeof kPopupModuleBuildId > 1, "an empty build identity would match any other");
// The one name the module exports, and its file relative to the public
// library's folder.
inline constexpr char kPopupModuleEntry[] = "daykit_popup_module";
inline constexpr char kPopupModuleFile[] = "daykit/libdaykit-fltk.so.1";

// What the module calls back: window_platform.h's input functions, and the
// library's embedded resources (the icons).
struct CoreServices {
  std::size_t size;  // sizeof(CoreServices)
  int interface;     // kPopupModuleInterface
  const char* build_id;
  void (*queue_press)(WindowCore* core, int control);
  void (*queue_key)(WindowCore* core, Key key, int modifiers);
  void (*queue_close)(WindowCore* core, int code);
  bool (*has_input)(const WindowCore* core);
  void (*delete_window_core)(WindowCore* core);
  TextSpan (*resource)(const char* name, std::size_t size);  // empty for an unknown name
};

struct PopupModule {
  std::size_t size;  // sizeof(PopupModule)
  int interface;     // kPopupModuleInterface
  const char* build_id;
  std::size_t platform_size;  // sizeof(WindowPlatform)
  // Builds a window as platform->build does, calling back `services` until
  // the window is destroyed. Null as well while another library's popup is open.
  PlatformWindow* (*build)(const CoreServices* services, WindowCore* core,
                           const WindowDescription* description);
  // The rest of the platform; its build is not to be called directly.
  const WindowPlatform* platform;
};

// True when a table's size, interface and build identity are this build's.
inline bool SameBuild(std::size_t size, std::size_t expected_size, int interface,
                      const char* build_id) {
  if (size != expected_size || interface != kPopupModuleInterface || build_id == nullptr)
    return false;
  for (std::size_t i = 0; i < sizeof kPopupModuleBuildId; ++i)
    if (build_id[i] != kPopupModuleBuildId[i]) return false;
  return true;
}

// The module's one export: its table, or null when `services` is not of this
// build (the module then keeps nothing of them).
using PopupModuleEntry = const PopupModule* (*)(const CoreServices* services);

}  // namespace daykit::runtime
