#include "tools/daykit/display_probe.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "runtime/backends/popup_module/whole_elf_file.h"

namespace daykit::host {
namespace {

// The child's exit statuses.
constexpr int kOpened = 0;
constexpr int kRefused = 1;
constexpr int kNoClientLibrary = 2;

// In the child: opens and closes the display. Xlib's complaints (a refused
// authorisation, say) go nowhere, and the child holds no pipe of the
// parent's output open; _exit runs none of the parent's clean-up.
[[noreturn]] void AskServer() {
  const int null = open("/dev/null", O_WRONLY);
  if (null >= 0) {
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
  }
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  if (x11 == nullptr) _exit(kNoClientLibrary);
  using OpenFn = void* (*)(const char*);
  using CloseFn = int (*)(void*);
  OpenFn open_display = nullptr;
  CloseFn close_display = nullptr;
  void* open_symbol = dlsym(x11, "XOpenDisplay");
  void* close_symbol = dlsym(x11, "XCloseDisplay");
  std::memcpy(&open_display, &open_symbol, sizeof open_display);
  std::memcpy(&close_display, &close_symbol, sizeof close_display);
  if (open_display == nullptr || close_display == nullptr) _exit(kNoClientLibrary);
  void* display = open_display(nullptr);
  if (display == nullptr) _exit(kRefused);
  close_display(display);
  _exit(kOpened);
}

DisplayProbe NoDisplay(const std::string& why) {
  return {false, "no display found (" + why + ")"};
}

DisplayProbe AnswerOf(int status, const std::string& display) {
  if (WIFEXITED(status) && WEXITSTATUS(status) == kOpened) return {true, {}};
  if (WIFEXITED(status) && WEXITSTATUS(status) == kNoClientLibrary) {
    return NoDisplay("the X client library libX11.so.6 is not installed");
  }
  return NoDisplay("cannot open display " + display);
}

// A library under /usr/lib came from the packages, where the module is a
// package of its own.
std::string PackageHint(const std::string& library_path) {
  return library_path.starts_with("/usr/lib/") ? "; install the package libdaykit-popups1" : "";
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
  probe.deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kDisplayProbeMilliseconds);
  const pid_t child = fork();
  if (child == 0) AskServer();
  if (child < 0) {
    probe.answer = NoDisplay("cannot start a process to ask display " + probe.display);
  }
  probe.child = child;
  return probe;
}

DisplayProbe FinishDisplayProbe(PendingDisplayProbe& probe) {
  while (!probe.answer) {
    int status = 0;
    const pid_t done = waitpid(probe.child, &status, WNOHANG);
    if (done == probe.child) {
      probe.answer = AnswerOf(status, probe.display);
    } else if (done < 0 && errno != EINTR) {
      probe.answer = NoDisplay("cannot open display " + probe.display);
    } else if (std::chrono::steady_clock::now() >= probe.deadline) {
      kill(probe.child, SIGKILL);
      waitpid(probe.child, &status, 0);
      probe.answer = NoDisplay("display " + probe.display + " did not answer within " +
                               std::to_string(kDisplayProbeMilliseconds / 1000) + " s");
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  probe.child = -1;
  return *probe.answer;
}

}  // namespace daykit::host
