#include "tools/daykit/display_probe.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

namespace daykit::host {

DisplayProbe ProbeDisplay() {
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr || *name == '\0') return {false, "DISPLAY is not set"};
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  if (x11 == nullptr) return {false, "the X client library libX11.so.6 is not installed"};
  using OpenFn = void* (*)(const char*);
  using CloseFn = int (*)(void*);
  OpenFn open_display = nullptr;
  CloseFn close_display = nullptr;
  void* open_symbol = dlsym(x11, "XOpenDisplay");
  void* close_symbol = dlsym(x11, "XCloseDisplay");
  std::memcpy(&open_display, &open_symbol, sizeof open_display);
  std::memcpy(&close_display, &close_symbol, sizeof close_display);
  DisplayProbe probe{false, std::string("cannot open display ") + name};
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
