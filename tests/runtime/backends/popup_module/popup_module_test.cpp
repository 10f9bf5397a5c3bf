// The two sides of the popup module's boundary refuse each other's tables
// when they are not of one build: the module refuses a library's services,
// and a library falls back to no windows with a module that claims another
// size, interface or identity, unloading it again. A module it takes stays
// loaded after the library is unloaded.
#include "runtime/backends/popup_module/popup_module.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <link.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "daykit.h"
#include "runtime/platform/whole_elf_file.h"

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

// Every cut of the module, wherever it falls, is found short: the header
// table of its sections is the file's last part. The whole file, the
// libraries and a missing file (left to dlopen) pass.
TEST(PopupModule, EveryCutOfTheModuleIsFoundShort) {
  std::ifstream in(DAYKIT_POPUP_MODULE, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  ASSERT_GT(bytes.size(), 65536u);
  char pattern[] = "/tmp/daykit-cut-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string cut = std::string(pattern) + "/module";
  // Finely through the headers, then about a hundred cuts through the rest.
  const std::size_t step = std::max<std::size_t>(7919, bytes.size() / 101);
  for (std::size_t kept = 0; kept < bytes.size(); kept += kept < 4096 ? 61 : step) {
    std::ofstream(cut, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(kept));
    EXPECT_NE(ElfFileShortfall(cut), "") << kept << " of " << bytes.size() << " bytes";
  }
  std::ofstream(cut, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size() - 1));
  EXPECT_NE(ElfFileShortfall(cut), "") << "one byte short";
  for (const char* whole : {DAYKIT_POPUP_MODULE, DAYKIT_LIBRARY32, DAYKIT_FAKE_SAME})
    EXPECT_EQ(ElfFileShortfall(whole), "") << whole;
  EXPECT_EQ(ElfFileShortfall(std::string(pattern) + "/missing"), "");
  fs::remove_all(pattern);
}

// The module with one header field changed, as a damaged copy has it.
struct Damage {
  const char* name;
  void (*apply)(std::string& bytes);
};

ElfW(Ehdr) & HeaderOf(std::string& bytes) {
  return *reinterpret_cast<ElfW(Ehdr)*>(bytes.data());
}

// The program header of the first segment of this type.
ElfW(Phdr) & SegmentOf(std::string& bytes, std::uint32_t type) {
  auto* segments = reinterpret_cast<ElfW(Phdr)*>(bytes.data() + HeaderOf(bytes).e_phoff);
  for (int i = 0; i < HeaderOf(bytes).e_phnum; ++i)
    if (segments[i].p_type == type) return segments[i];
  ADD_FAILURE() << "no segment of type " << type;
  return segments[0];
}

ElfW(Dyn) * EntriesOf(std::string& bytes) {
  return reinterpret_cast<ElfW(Dyn)*>(bytes.data() + SegmentOf(bytes, PT_DYNAMIC).p_offset);
}

constexpr std::uint64_t kFarAway = 0x40000000;  // past every segment of the module

// A damaged module is refused, where dlopen() used to crash reading it; each
// of the system's own shared objects passes.
TEST(PopupModule, DamagedHeadersAreFound) {
  std::ifstream in(DAYKIT_POPUP_MODULE, std::ios::binary);
  const std::string whole{std::istreambuf_iterator<char>(in), {}};
  const Damage damages[] = {
      {"dynamic section's address outside",
       [](std::string& b) { SegmentOf(b, PT_DYNAMIC).p_vaddr += kFarAway; }},
      {"dynamic section's bytes elsewhere in the file",
       [](std::string& b) { SegmentOf(b, PT_DYNAMIC).p_offset = 0; }},
      {"dynamic section without its end",
       [](std::string& b) {
         const std::size_t count = SegmentOf(b, PT_DYNAMIC).p_filesz / sizeof(ElfW(Dyn));
         for (std::size_t i = 0; i < count; ++i)
           if (EntriesOf(b)[i].d_tag == DT_NULL) EntriesOf(b)[i].d_tag = DT_DEBUG;
       }},
      {"string table outside",
       [](std::string& b) {
         for (ElfW(Dyn)* e = EntriesOf(b); e->d_tag != DT_NULL; ++e)
           if (e->d_tag == DT_STRTAB) e->d_un.d_ptr += kFarAway;
       }},
      {"program headers outside the first segment",
       [](std::string& b) { SegmentOf(b, PT_LOAD).p_filesz = sizeof(ElfW(Ehdr)); }},
      {"program header segment outside",
       [](std::string& b) {
         ElfW(Phdr)& note = SegmentOf(b, PT_NOTE);
         note.p_type = PT_PHDR;
         note.p_vaddr += kFarAway;
       }},
  };
  char pattern[] = "/tmp/daykit-damaged-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string damaged = std::string(pattern) + "/module";
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    std::string bytes = whole;
    d.apply(bytes);
    ASSERT_NE(bytes, whole);
    std::ofstream(damaged, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_NE(ElfFileShortfall(damaged).find(damaged + " is damaged ("), std::string::npos)
        << ElfFileShortfall(damaged);
  }
  fs::remove_all(pattern);

  // Every shared object beside the C library, as the system installed it.
  Dl_info libc{};
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&printf), &libc), 0);
  int checked = 0;
  for (const fs::directory_entry& e :
       fs::directory_iterator(fs::path(libc.dli_fname).parent_path())) {
    if (!e.is_regular_file() || e.path().filename().string().find(".so") == std::string::npos)
      continue;
    std::ifstream file(e.path(), std::ios::binary);
    char ident[EI_NIDENT] = {};
    if (!file.read(ident, sizeof ident) || std::memcmp(ident, ELFMAG, SELFMAG) != 0) continue;
    EXPECT_EQ(ElfFileShortfall(e.path()), "") << e.path();
    ++checked;
  }
  EXPECT_GT(checked, 50);
}

// A FIFO where the module goes is refused at once: opening it to read would
// wait for a writer for ever. In a child, which the alarm ends should it wait.
TEST(PopupModule, AFifoIsRefusedWithoutWaiting) {
  char pattern[] = "/tmp/daykit-fifo-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string fifo = std::string(pattern) + "/module";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EXIT(
      {
        alarm(20);
        _exit(ElfFileShortfall(fifo) == fifo + " is not a regular file" ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  fs::remove_all(pattern);
}

// Copies the library and a module into folder and opens the library by the
// name `opened`, relative to the working folder; in a child, which ends when
// it cannot.
void* OpenCopy(const fs::path& folder, const char* opened) {
  fs::create_directories(folder / "daykit");
  fs::copy_file(DAYKIT_LIBRARY32, folder / "libdaykit32.so.1");
  fs::copy_file(DAYKIT_FAKE_SAME, folder / "daykit/libdaykit-fltk.so.1");
  void* library = dlopen(opened, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) _exit(2);
  return library;
}

bool CalendarGivesItsStart(void* library) {
  const auto calendar =
      reinterpret_cast<DaykitCCalendarFn>(daykit_bind_ordinal(library, 12, DAYKIT_EDITION32));
  return calendar != nullptr && calendar(81457) == 81457;
}

// The working folder is removed before the library is opened from its
// parent's lib/: the loader cannot tell the library's folder.
[[noreturn]] void FromARemovedFolder(const fs::path& dir) {
  fs::create_directories(dir / "gone");
  fs::current_path(dir / "gone");
  fs::remove(dir / "gone");
  void* library = OpenCopy(dir / "lib", "../lib/libdaykit32.so.1");
  _exit(CalendarGivesItsStart(library) ? 0 : 1);
}

[[noreturn]] void FromAFolderLongerThanPathMax(const fs::path& dir) {
  fs::current_path(dir);
  const std::string step(200, 'd');
  int depth = 0;
  for (; depth * (step.size() + 1) <= PATH_MAX + 400; ++depth) {
    fs::create_directory(step);
    fs::current_path(step);
  }
  void* library = OpenCopy(".", "./libdaykit32.so.1");
  const bool defined = CalendarGivesItsStart(library);
  // Removed a level at a time: the whole name is too long for any call.
  for (; depth > 0; --depth) {
    fs::current_path("..");
    fs::remove_all(step);
  }
  _exit(defined ? 0 : 1);
}

// The library opened by a relative path from a working folder that then goes
// away, or whose absolute name is longer than PATH_MAX: the popups give their
// defined results, where the module lookup used to crash on the first popup.
// Each case runs in a child of its own, as it leaves the working folder where
// it cannot be undone.
TEST(PopupModule, LookupSurvivesAnAwkwardWorkingFolder) {
  char pattern[] = "/tmp/daykit-module-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path dir = pattern;
  const struct {
    const char* name;
    void (*run)(const fs::path& dir);
  } cases[] = {
      {"folder removed", FromARemovedFolder},
      {"name longer than PATH_MAX", FromAFolderLongerThanPathMax},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(c.run(dir), testing::ExitedWithCode(0), "");
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace daykit::runtime
