#include "tools/daykit/display_probe.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

namespace daykit::host {
namespace {

// The module the library loads on its first popup: its file, and what keeps
// it from loading (it is missing, or an X library it needs is), or empty.
// Loaded here as the library would load it, and kept, as the library keeps it.
std::string ModuleProblem(const std::string& library_path) {
  const std::size_t slash = library_path.rfind('/');
  const std::string module =
      (slash == std::string::npos ? std::string{} : library_path.substr(0, slash + 1)) +
      "daykit/libdaykit-fltk.so.1";
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* error = dlerror();
    return "the popup module could not be loaded (" + std::string(error ? error : module) + ")";
  }
  if (dlsym(handle, "daykit_popup_module") == nullptr)
    return "the popup module could not be loaded (" + module + " is not one)";
  return {};
}

}  // namespace

DisplayProbe ProbeDisplay(const std::string& library_path) {
  if (std::string problem = ModuleProblem(library_path); !problem.empty()) return {false, problem};
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr || *name == '\0') return {false, "no display found (DISPLAY is not set)"};
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  if (x11 == nullptr)
    return {false, "no display found (the X client library libX11.so.6 is not installed)"};
  using OpenFn = void* (*)(const char*);
  using CloseFn = int (*)(void*);
  OpenFn open_display = nullptr;
  CloseFn close_display = nullptr;
  void* open_symbol = dlsym(x11, "XOpenDisplay");
  void* close_symbol = dlsym(x11, "XCloseDisplay");
  std::memcpy(&open_display, &open_symbol, sizeof open_display);
  std::memcpy(&close_display, &close_symbol, sizeof close_display);
  DisplayProbe probe{false, std::string("no display found (cannot open display ") + name + ")"};
  if (open_display != nullptr && close_display != nullptr) {
    if (void* display = open_display(nullptr)) {
      close_display(display);
      probe = {true, {}};
    }
  }
  // libX11 stays loaded: the popups use it next, and it is not built to be unloaded.
  return probe;
}

}  // namespace daykit::host
