// The loader of the popup module (popup_module.h): a shipped library's
// platform on X11, loaded on the first popup from the folder of this
// library's own file. Where the module is missing, cut short, cannot be
// loaded (its X libraries are missing) or is of another build, the platform
// is the one without windows, so every popup
// returns its defined result at once, as without a display.
//
// The module's place follows from this library's file alone, never from the
// environment or a setting, so the build tree (lib/ and lib/daykit/) and an
// installed tree (<libdir> and <libdir>/daykit/) work alike.
#include "runtime/backends/popup_module/module_loader.h"

#include <dlfcn.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "runtime/backends/popup_module/description_mirror.h"
#include "runtime/backends/popup_module/popup_module.h"
#include "runtime/platform/whole_elf_file.h"
#include "runtime/window_services/resources.h"

namespace daykit::runtime {
namespace {

const CoreServices kServices{
    sizeof(CoreServices),
    kPopupModuleInterface,
    kPopupModuleBuildId,
    QueuePress,
    QueueKey,
    QueueClose,
    HasInput,
    DeleteWindowCore,
    [](const char* name, std::size_t size) {
      std::string_view text = EmbeddedResource({name, size});
      return TextSpan{text.data(), text.size()};
    },
};

const PopupModule* module = nullptr;  // set once, before the platform is handed out

// This library's own file, symbolic links resolved (the library may be
// reached through its soname's link in another folder), as an absolute path;
// empty where it cannot be had. Found while the library loads: a name the
// loader was given relative to the working folder means that folder, and the
// host may change it or remove it later. The loader has a name for every
// library it loads, but for the program itself (our code linked into a
// program, as in tests) only the name it was started by.
std::string OwnFile() noexcept {
  try {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&OwnFile), &info) == 0 || info.dli_fname == nullptr)
      return {};
    // A name of any length: the result is allocated, never a PATH_MAX buffer.
    char* resolved = realpath(info.dli_fname, nullptr);
    if (resolved == nullptr) return {};
    std::string file = resolved;
    free(resolved);
    return file;
  } catch (...) {  // out of memory while the library loads: no module then
    return {};
  }
}

const std::string own_file = OwnFile();  // set while the library loads

// The module file beside this library's own, or empty.
std::string ModulePath() {
  if (own_file.empty() || own_file.front() != '/') return {};
  return own_file.substr(0, own_file.rfind('/') + 1) + kPopupModuleFile;
}

// The module's table, or null. A module that refuses or is refused is
// unloaded again; one that is taken is made resident, so that a host that
// unloads and reloads this library finds the same display and fonts.
const PopupModule* LoadModule() {
  const std::string path = ModulePath();
  // A file cut short would end the process inside dlopen().
  if (path.empty() || !ElfFileShortfall(path).empty()) return nullptr;
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    dlerror();  // nothing is reported: the popups fall back
    return nullptr;
  }
  PopupModuleEntry entry = nullptr;
  if (void* symbol = dlsym(handle, kPopupModuleEntry))
    entry = reinterpret_cast<PopupModuleEntry>(symbol);
  const PopupModule* table = entry != nullptr ? entry(&kServices) : nullptr;
  if (table == nullptr ||
      !SameBuild(table->size, sizeof(PopupModule), table->interface, table->build_id) ||
      table->platform_size != sizeof(WindowPlatform) || table->build == nullptr ||
      table->platform == nullptr) {
    dlclose(handle);
    return nullptr;
  }
  // A second reference, which makes the module stay for the life of the process.
  if (dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE | RTLD_NOLOAD) == nullptr) {
    dlclose(handle);
    return nullptr;
  }
  return table;
}

PlatformWindow* BuildThroughModule(WindowCore* core, const WindowDescription* description) {
  try {
    std::vector<ControlMirror> controls;
    const DescriptionMirror mirror = MirrorOf(*description, controls);
    return module->build(&kServices, core, &mirror);
  } catch (...) {  // out of memory: no window, as without a display
    return nullptr;
  }
}

const WindowPlatform& ChosenPlatform() {
  module = LoadModule();
  if (module == nullptr) return NoWindowPlatform();
  static WindowPlatform platform = *module->platform;
  platform.build = BuildThroughModule;
  return platform;
}

}  // namespace

const WindowPlatform& ModulePlatform() {
  static const WindowPlatform& chosen = ChosenPlatform();  // once, on the first popup
  return chosen;
}

}  // namespace daykit::runtime
