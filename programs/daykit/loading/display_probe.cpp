#include "programs/daykit/loading/display_probe.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "runtime/platform/authority_file.h"
#include "runtime/platform/deadline.h"
#include "runtime/platform/whole_elf_file.h"

namespace daykit::host {
namespace {

// The child's answers, bytes on the probe's pipe: kOpened, then kFontOpens
// or kNoFont; or one of the others alone. They come through a pipe, not the
// exit status: a parent that ignores SIGCHLD has its children reaped
// unasked, and waitpid then has no status to give.
constexpr char kOpened = 'o';
constexpr char kFontOpens = 'F';
constexpr char kNoFont = 'f';
constexpr char kRefused = 'r';
constexpr char kNoClientLibrary = 'l';

// Once the server has answered, how long the font check may take: the first
// run of fontconfig on a system may build its cache. Past it the fonts are
// taken to be there, as the popup itself will find out.
constexpr int kFontCheckMilliseconds = 20000;

// Fontconfig's type tags for a pattern's values, fixed in its interface.
constexpr int kFcTypeDouble = 2;
constexpr int kFcTypeString = 3;

template <typename Function>
Function Bound(void* library, const char* name) {
  Function function = nullptr;
  void* symbol = dlsym(library, name);
  std::memcpy(&function, &symbol, sizeof function);
  return function;
}

// Whether the popups' window font opens on `display`: sans at the window
// font's size, as the popups ask for it. Where fontconfig finds no font at
// all, the popups return their defaults without a window.
bool WindowFontOpens(void* x11, void* display) {
  void* xft = dlopen("libXft.so.2", RTLD_NOW | RTLD_LOCAL);
  if (xft == nullptr) return true;  // then the module does not load either, and says so
  using ScreenFn = int (*)(void*);
  using FontOpenFn = void* (*)(void*, int, ...);
  const auto default_screen = Bound<ScreenFn>(x11, "XDefaultScreen");
  const auto font_open = Bound<FontOpenFn>(xft, "XftFontOpen");
  if (default_screen == nullptr || font_open == nullptr) return true;
  return font_open(display, default_screen(display), "family", kFcTypeString, "sans", "size",
                   kFcTypeDouble, 11.0, static_cast<const char*>(nullptr)) != nullptr;
}

void Say(int answer, char what) {
  while (write(answer, &what, 1) < 0 && errno == EINTR) {
  }
}

[[noreturn]] void Reply(int answer, char what) {
  Say(answer, what);
  _exit(0);
}

// In the child: opens the display, tries the window font and writes the
// answer on `answer`. Xlib's and fontconfig's complaints (a refused
// authorisation, a broken configuration) go nowhere, and the child holds no
// pipe of the parent's output open; _exit runs none of the parent's clean-up.
[[noreturn]] void AskServer(int answer) {
  const int null = open("/dev/null", O_WRONLY);
  if (null >= 0) {
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
  }
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  if (x11 == nullptr) Reply(answer, kNoClientLibrary);
  using OpenFn = void* (*)(const char*);
  const auto open_display = Bound<OpenFn>(x11, "XOpenDisplay");
  if (open_display == nullptr) Reply(answer, kNoClientLibrary);
  void* display = open_display(nullptr);
  if (display == nullptr) Reply(answer, kRefused);
  Say(answer, kOpened);
  Reply(answer, WindowFontOpens(x11, display) ? kFontOpens : kNoFont);
}

DisplayProbe NoDisplay(const std::string& why) {
  return {false, "no display found (" + why + ")"};
}

// The next answer on `fd` by `deadline`: the byte, '\0' where the child
// ended without one, or nullopt at the deadline. The deadline bounds the
// wait only: an answer already waiting is taken however late it is read, as
// after a popup a person kept open for a minute.
std::optional<char> AnswerBy(int fd, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    pollfd ready = {fd, POLLIN, 0};
    const int polled = poll(&ready, 1, runtime::MillisecondsLeft(deadline));
    if (polled < 0 && errno == EINTR) continue;
    if (polled == 0) {
      if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
      continue;
    }
    char answer = 0;
    ssize_t n;
    while ((n = read(fd, &answer, 1)) < 0 && errno == EINTR) {
    }
    return n == 1 ? answer : '\0';
  }
}

// A library under /usr/lib came from the packages, where the module is a
// package of its own.
std::string PackageHint(const std::string& library_path) {
  return library_path.starts_with("/usr/lib/") ? "; install the package libdaykit-popups1" : "";
}

DisplayProbe AskedAnswer(const PendingDisplayProbe& probe) {
  const std::optional<char> server = AnswerBy(probe.answer_fd, probe.deadline);
  if (!server) {
    kill(probe.child, SIGKILL);
    return NoDisplay("display " + probe.display + " did not answer within " +
                     std::to_string(kDisplayProbeMilliseconds / 1000) + " s");
  }
  if (*server == kNoClientLibrary) {
    return NoDisplay("the X client library libX11.so.6 is not installed");
  }
  if (*server != kOpened) return NoDisplay("cannot open display " + probe.display);
  const std::optional<char> font =
      AnswerBy(probe.answer_fd, std::chrono::steady_clock::now() +
                                    std::chrono::milliseconds(kFontCheckMilliseconds));
  if (!font) kill(probe.child, SIGKILL);
  if (font == kNoFont) {
    return {false, "no font found (fontconfig offers none for display " + probe.display + ")"};
  }
  return {true, {}};
}

// The module the library loads on its first popup: what keeps it from
// loading (it is missing, or an X library it needs is), or empty. Loaded here
// as the library would load it, and kept, as the library keeps it.
std::string ModuleProblem(const std::string& library_path) {
  const std::size_t slash = library_path.rfind('/');
  const std::string module =
      (slash == std::string::npos ? std::string{} : library_path.substr(0, slash + 1)) +
      "daykit/libdaykit-fltk.so.1";
  if (std::string cut = runtime::ElfFileShortfall(module); !cut.empty()) {
    return "the popup module could not be loaded (" + cut + ")";
  }
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* error = dlerror();
    return "the popup module could not be loaded (" + std::string(error ? error : module) + ")" +
           PackageHint(library_path);
  }
  if (dlsym(handle, "daykit_popup_module") == nullptr) {
    return "the popup module could not be loaded (" + module + " is not one)";
  }
  return {};
}

}  // namespace

PendingDisplayProbe StartDisplayProbe(const std::string& library_path) {
  PendingDisplayProbe probe;
  if (std::string problem = ModuleProblem(library_path); !problem.empty()) {
    probe.answer = DisplayProbe{false, problem};
    return probe;
  }
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr || *name == '\0') {
    probe.answer = NoDisplay("DISPLAY is not set");
    return probe;
  }
  probe.display = name;
  // The X libraries read it to its end, waiting as long as it takes.
  if (runtime::RegularFile authority = runtime::ReadAuthorityFile(); !authority.problem.empty()) {
    probe.answer = NoDisplay(authority.problem);
    return probe;
  }
  probe.deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kDisplayProbeMilliseconds);
  int answer[2];
  if (pipe2(answer, O_CLOEXEC) != 0) {
    probe.answer = NoDisplay("cannot start a process to ask display " + probe.display);
    return probe;
  }
  const pid_t child = fork();
  if (child == 0) {
    close(answer[0]);
    AskServer(answer[1]);
  }
  close(answer[1]);
  if (child < 0) {
    close(answer[0]);
    probe.answer = NoDisplay("cannot start a process to ask display " + probe.display);
    return probe;
  }
  probe.child = child;
  probe.answer_fd = answer[0];
  return probe;
}

DisplayProbe FinishDisplayProbe(PendingDisplayProbe& probe) {
  if (!probe.answer) probe.answer = AskedAnswer(probe);
  if (probe.child > 0) {
    // It has answered or been killed, so this does not wait long; where
    // SIGCHLD is ignored it returns once the child is gone.
    while (waitpid(probe.child, nullptr, 0) < 0 && errno == EINTR) {
    }
    close(probe.answer_fd);
  }
  probe.child = -1;
  probe.answer_fd = -1;
  return *probe.answer;
}

}  // namespace daykit::host
