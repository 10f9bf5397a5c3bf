// The two sides of the popup module's boundary refuse each other's tables
// when they are not of one build: the module refuses a library's services,
// and a library falls back to no windows with a module that claims another
// size, interface or identity, unloading it again. A module it takes stays
// loaded after the library is unloaded.
#include "runtime/backends/popup_module/popup_module.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "daykit.h"

namespace daykit::runtime {
namespace {

namespace fs = std::filesystem;

TEST(PopupModule, RefusesServicesOfAnotherBuild) {
  void* module = dlopen(DAYKIT_POPUP_MODULE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  void* symbol = dlsym(module, kPopupModuleEntry);
  ASSERT_NE(symbol, nullptr);
  const auto entry = reinterpret_cast<PopupModuleEntry>(symbol);
  // Never called: the module only looks at the table's head here.
  const CoreServices ours{sizeof(CoreServices),
                          kPopupModuleInterface,
                          kPopupModuleBuildId,
                          nullptr,
                          nullptr,
                          nullptr,
                          nullptr,
                          nullptr,
                          nullptr};
  struct Case {
    const char* name;
    CoreServices services;
    bool taken;
  };
  const std::string longer = std::string(kPopupModuleBuildId) + "0";
  const std::string shorter(kPopupModuleBuildId, sizeof kPopupModuleBuildId - 2);
  Case cases[] = {
      {"this build", ours, true},       {"larger table", ours, false},
      {"smaller table", ours, false},   {"next interface", ours, false},
      {"longer identity", ours, false}, {"shorter identity", ours, false},
      {"no identity", ours, false},
  };
  cases[1].services.size += sizeof(void*);
  cases[2].services.size -= sizeof(void*);
  cases[3].services.interface += 1;
  cases[4].services.build_id = longer.c_str();
  cases[5].services.build_id = shorter.c_str();
  cases[6].services.build_id = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PopupModule* table = entry(&c.services);
    EXPECT_EQ(table != nullptr, c.taken);
    if (table == nullptr) continue;
    EXPECT_TRUE(SameBuild(table->size, sizeof(PopupModule), table->interface, table->build_id));
    EXPECT_EQ(table->platform_size, sizeof(WindowPlatform));
  }
  EXPECT_EQ(entry(nullptr), nullptr);
  // The module stays loaded: unloading a toolkit is not what it is built for.
}

// Runs a loaded 32-bit library's calendar, which gives its start date back
// whether a window was had or not.
void RunCalendar(void* library) {
  const auto calendar =
      reinterpret_cast<DaykitCCalendarFn>(daykit_bind_ordinal(library, 12, DAYKIT_EDITION32));
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(calendar(81457), 81457);
}

// The windows the stand-in module at `path` was asked for; -1 when it is not
// loaded in the process.
int BuildsAsked(const fs::path& path) {
  void* loaded = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (loaded == nullptr) return -1;
  const int builds = *static_cast<int*>(dlsym(loaded, "fake_builds"));
  dlclose(loaded);
  return builds;
}

TEST(PopupModule, LibraryTakesOnlyAModuleOfItsBuild) {
  struct Case {
    const char* name;
    const char* module;
    bool taken;
  };
  const Case cases[] = {
      {"this build", DAYKIT_FAKE_SAME, true},
      {"larger table", DAYKIT_FAKE_SIZE, false},
      {"next interface", DAYKIT_FAKE_INTERFACE, false},
      {"other identity", DAYKIT_FAKE_IDENTITY, false},
  };
  char pattern[] = "/tmp/daykit-module-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path dir = pattern;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy of the library per case: each is loaded afresh and chooses anew.
    const fs::path folder = dir / c.name;
    fs::create_directories(folder / "daykit");
    fs::copy_file(DAYKIT_LIBRARY32, folder / "libdaykit32.so.1");
    const fs::path module = folder / "daykit" / "libdaykit-fltk.so.1";
    fs::copy_file(c.module, module);
    void* library = dlopen((folder / "libdaykit32.so.1").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    RunCalendar(library);
    // Asked for one window when taken; unloaded again when refused.
    EXPECT_EQ(BuildsAsked(module), c.taken ? 1 : -1);
    EXPECT_EQ(dlclose(library), 0);
    EXPECT_EQ(BuildsAsked(module), c.taken ? 1 : -1) << "a module taken stays after the library";
  }
  fs::remove_all(dir);
}

// The module is found from where the library was loaded, even when it was
// opened by a relative path and the working folder has changed since.
TEST(PopupModule, FoundAfterTheWorkingFolderChanged) {
  char pattern[] = "/tmp/daykit-module-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path dir = pattern;
  fs::create_directories(dir / "lib" / "daykit");
  fs::copy_file(DAYKIT_LIBRARY32, dir / "lib" / "libdaykit32.so.1");
  const fs::path module = dir / "lib" / "daykit" / "libdaykit-fltk.so.1";
  fs::copy_file(DAYKIT_FAKE_SAME, module);
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  void* library = dlopen("lib/libdaykit32.so.1", RTLD_NOW | RTLD_LOCAL);
  fs::current_path("/");
  ASSERT_NE(library, nullptr) << dlerror();
  RunCalendar(library);
  EXPECT_EQ(BuildsAsked(module), 1) << "the module was not found";
  dlclose(library);
  fs::current_path(before);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace daykit::runtime
