// A stand-in popup module whose table can claim another build: its size,
// interface or build identity moved by what it is compiled with. It takes any
// services, counts the windows asked of it and never gives one.
#include "runtime/backends/popup_module/popup_module.h"

#ifndef FAKE_SIZE_DELTA
#define FAKE_SIZE_DELTA 0
#endif
#ifndef FAKE_INTERFACE_DELTA
#define FAKE_INTERFACE_DELTA 0
#endif
#ifndef FAKE_BUILD_ID
#define FAKE_BUILD_ID DAYKIT_MODULE_BUILD_ID
#endif

using namespace daykit::runtime;

extern "C" {
__attribute__((visibility("default"))) int fake_builds = 0;
}

namespace {

const WindowPlatform kPlatform{};

PlatformWindow* Build(const CoreServices*, WindowCore*, const DescriptionMirror*) {
  ++fake_builds;
  return nullptr;
}

const PopupModule kModule{sizeof(PopupModule) + FAKE_SIZE_DELTA,
                          kPopupModuleInterface + FAKE_INTERFACE_DELTA,
                          FAKE_BUILD_ID,
                          sizeof(WindowPlatform),
                          Build,
                          &kPlatform};

}  // namespace

extern "C" __attribute__((visibility("default"))) const PopupModule* daykit_popup_module(
    const CoreServices*) {
  return &kModule;
}
