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
// version and the compiler. Only plain data crosses: the window description
// goes as a C mirror of itself (DescriptionMirror) over the library's own
// strings, from which the module makes its own copy.
//
// The module is loaded once per process and stays (RTLD_NODELETE): its display
// connection, fonts and clipboard thread outlive any public library that is
// unloaded, and every library loaded later reuses them. It serves one popup at
// a time, calling back the services of the library whose popup is open.
#pragma once

#include <cstddef>
#include <cstdint>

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

// A font of a description; present 0 for none (the default font).
struct FontMirror {
  int present;
  TextSpan face;
  int size;
  int weight;
  int has_colour;
  std::uint32_t colour;
};

// A control of a description, field for field (window_description.h); enums
// as their int values, optional values as a has_ flag beside the value.
struct ControlMirror {
  int kind;
  int number;
  int x, y, width, height;
  TextSpan caption;
  TextSpan picture;
  int picture_width;
  int has_colour;
  std::uint32_t colour;
  FontMirror font;
  int align;
  int shows_variable;
  int close_action;
  int is_default;
  int group;
  int line;
};

// A window description as it crosses to the module; valid during the call
// it is handed to.
struct DescriptionMirror {
  TextSpan module;
  TextSpan id;
  TextSpan title;
  TextSpan icon;
  TextSpan icon_file;
  int width, height;
  FontMirror font;
  int bound_variables;
  const ControlMirror* controls;
  std::size_t control_count;
  TextSpan file;
  int line;
};

struct PopupModule {
  std::size_t size;  // sizeof(PopupModule)
  int interface;     // kPopupModuleInterface
  const char* build_id;
  std::size_t platform_size;  // sizeof(WindowPlatform)
  // Builds a window as platform->build does, calling back `services` until
  // the window is destroyed. Null as well while another library's popup is open.
  PlatformWindow* (*build)(const CoreServices* services, WindowCore* core,
                           const DescriptionMirror* description);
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
