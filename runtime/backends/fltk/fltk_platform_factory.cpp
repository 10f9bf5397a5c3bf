// The platform factory of the FLTK backend: the popup module's one export,
// which hands a library the toolkit's platform table, and the module's side of
// popup_module.h: the core's functions the backend calls, forwarded to the
// services of the library whose popup is open (fltk_backend.h names them
// Served...).
#include <atomic>
#include <optional>
#include <string_view>

#include "runtime/backends/fltk/fltk_backend.h"
#include "runtime/backends/popup_module/description_mirror.h"
#include "runtime/backends/popup_module/popup_module.h"

namespace daykit::runtime {
namespace {

// Claimed by a build, given back by the destroy of the window it made. The
// backend admits one popup per process as well; this claim is taken before
// the services are switched, so an open popup keeps the services it started
// with even when another library asks for a window meanwhile.
std::atomic<bool> claimed{false};
const CoreServices* services = nullptr;  // those of the open popup's library

// The open popup's description, the module's own copy: the window's
// controls point into it until the window is destroyed.
std::optional<WindowDescription> served;

PlatformWindow* Build(const CoreServices* caller, WindowCore* core,
                      const DescriptionMirror* description) {
  if (caller == nullptr || description == nullptr || claimed.exchange(true)) return nullptr;
  services = caller;
  PlatformWindow* window = nullptr;
  try {
    served = DescriptionOf(*description);
    window = FltkPlatform().build(core, &*served);
  } catch (...) {  // out of memory: no window, as without a display
    window = nullptr;
  }
  if (window == nullptr) {
    served.reset();
    services = nullptr;
    claimed = false;
  }
  return window;
}

void Destroy(PlatformWindow* window) {
  FltkPlatform().destroy(window);
  served.reset();
  services = nullptr;
  claimed = false;
}

WindowPlatform Served() {
  WindowPlatform platform = FltkPlatform();
  platform.build = nullptr;  // only through PopupModule::build
  platform.destroy = Destroy;
  return platform;
}

}  // namespace

// Input comes only while a window is open, hence while services are set.
void ServedPress(WindowCore* core, int control) {
  if (services != nullptr) services->queue_press(core, control);
}
void ServedKey(WindowCore* core, Key key, int modifiers) {
  if (services != nullptr) services->queue_key(core, key, modifiers);
}
void ServedClose(WindowCore* core, int code) {
  if (services != nullptr) services->queue_close(core, code);
}
std::string_view ServedResource(std::string_view name) {
  if (services == nullptr) return {};
  TextSpan text = services->resource(name.data(), name.size());
  return {text.chars, text.size};
}

}  // namespace daykit::runtime

extern "C" __attribute__((visibility("default"))) const daykit::runtime::PopupModule*
daykit_popup_module(const daykit::runtime::CoreServices* services) {
  using namespace daykit::runtime;
  if (services == nullptr ||
      !SameBuild(services->size, sizeof(CoreServices), services->interface, services->build_id))
    return nullptr;
  static const WindowPlatform platform = Served();
  static const PopupModule module{sizeof(PopupModule),
                                  kPopupModuleInterface,
                                  kPopupModuleBuildId,
                                  sizeof(WindowPlatform),
                                  Build,
                                  &platform};
  return &module;
}
