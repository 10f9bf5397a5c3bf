// Windows of the Windows backend: built from their description as a hidden
// dialog, shown modal over the caller's active window, hidden and destroyed;
// the platform table of the core. One popup per process: a second one (from
// another thread, or from inside the first) gets no window and falls through
// to its defined result, as does a popup in a window station nobody sees.
#include <atomic>
#include <new>

#include "runtime/backends/win32/win32_backend.h"
#include "runtime/platform/window_station.h"
#include "runtime/window_services/resources.h"
#include "runtime/window_services/window_services.h"

namespace daykit::runtime {
namespace {

std::atomic<bool> popup_open{false};
std::atomic<PlatformWindow*> active{nullptr};

HINSTANCE ThisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&popup_open), &module);
  return module;
}

void SetIcons(PlatformWindow& window) {
  std::string_view xpm = EmbeddedResource(window.description->icon);
  window.big_icon = IconFromXpm(xpm, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
  window.small_icon =
      IconFromXpm(xpm, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
  if (window.big_icon != nullptr)
    SendMessageW(window.dialog, WM_SETICON, ICON_BIG, LPARAM(window.big_icon));
  if (window.small_icon != nullptr)
    SendMessageW(window.dialog, WM_SETICON, ICON_SMALL, LPARAM(window.small_icon));
}

PlatformWindow* Build(WindowCore* core, const WindowDescription* description) {
  if (!WindowStationVisible()) return nullptr;
  bool expected = false;
  if (!popup_open.compare_exchange_strong(expected, true)) return nullptr;
  auto* window = new (std::nothrow) PlatformWindow;
  if (window == nullptr) {
    popup_open = false;
    return nullptr;
  }
  window->core = core;
  window->description = description;
  for (const ControlDescription& c : description->controls) window->controls.push_back({&c});
  window->dialog_template = DialogTemplate(*description);

  // Owned by the caller's active window, as a modal dialog box would be.
  window->owner = GetActiveWindow();
  window->dialog = CreateDialogIndirectParamW(
      ThisModule(), reinterpret_cast<LPCDLGTEMPLATEW>(window->dialog_template.data()),
      window->owner, DialogProcedure, reinterpret_cast<LPARAM>(window));
  if (window->dialog == nullptr) {
    delete window;
    popup_open = false;
    return nullptr;
  }
  BuildControls(*window);
  SetIcons(*window);
  active = window;
  return window;
}

void Show(PlatformWindow* window, int shown) {
  if (!shown) {
    // The owner comes back first, so that it is the one activated next.
    if (window->owner != nullptr) EnableWindow(window->owner, TRUE);
    ShowWindow(window->dialog, SW_HIDE);
    return;
  }
  if (window->owner != nullptr) EnableWindow(window->owner, FALSE);
  ShowWindow(window->dialog, SW_SHOW);
  SetForegroundWindow(window->dialog);
  UpdateWindow(window->dialog);
}

void Destroy(PlatformWindow* window) {
  if (IsWindowVisible(window->dialog)) Show(window, 0);
  active = nullptr;
  DestroyWindow(window->dialog);
  ReleaseControls(*window);
  if (window->big_icon != nullptr) DestroyIcon(window->big_icon);
  if (window->small_icon != nullptr) DestroyIcon(window->small_icon);
  if (window->quit_seen) PostQuitMessage(window->quit_code);
  delete window;
  popup_open = false;
}

BuiltControl& At(PlatformWindow* window, int index) {
  return window->controls[static_cast<std::size_t>(index)];
}

void SetFocus(PlatformWindow* window, int index) {
  // Through the dialog manager, so that the default push button follows.
  if (At(window, index).hwnd != nullptr)
    SendMessageW(window->dialog, WM_NEXTDLGCTL, WPARAM(At(window, index).hwnd), TRUE);
}

}  // namespace

PlatformWindow* ActiveWindow() {
  return active.load();
}

const WindowPlatform& Win32Platform() {
  static const WindowPlatform platform{
      Build,
      Destroy,
      Show,
      PumpMessages,
      [](PlatformWindow* w) { return w->quit_seen ? 0 : 1; },
      [](PlatformWindow* w, int index, TextSpan text) {
        ShowText(At(w, index), std::string(text.chars, text.size));
      },
      [](PlatformWindow* w, int index, const TextSpan* lines, int count) {
        ShowLines(At(w, index), lines, count);
      },
      [](PlatformWindow* w, int index, int style) { ApplyFontStyle(*w, At(w, index), style); },
      SetFocus,
      [](PlatformWindow* w) { return ControlIndex(*w, GetFocus()); },
      Navigate,
      ClipboardReader<ReadClipboard>,
      ClipboardWriter<WriteClipboard>,
  };
  return platform;
}

}  // namespace daykit::runtime
