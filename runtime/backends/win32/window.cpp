// Windows of the Windows backend: prepared from their description as a
// hidden dialog, opened modal over the caller's active window, closed and
// freed; the properties of their controls. One popup per process: a second
// one (from another thread, or from inside the first) gets no window and
// falls through to its defined result.
#include <atomic>
#include <new>

#include "runtime/backends/win32/win32_backend.h"
#include "runtime/window_services/resources.h"

namespace daykit::runtime {
namespace {

std::atomic<bool> popup_open{false};
std::atomic<Window*> active{nullptr};

HINSTANCE ThisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&popup_open), &module);
  return module;
}

void SetIcons(Window& window) {
  std::string_view xpm = EmbeddedResource(window.description.icon);
  window.big_icon = IconFromXpm(xpm, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
  window.small_icon =
      IconFromXpm(xpm, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
  if (window.big_icon != nullptr)
    SendMessageW(window.dialog, WM_SETICON, ICON_BIG, LPARAM(window.big_icon));
  if (window.small_icon != nullptr)
    SendMessageW(window.dialog, WM_SETICON, ICON_SMALL, LPARAM(window.small_icon));
}

}  // namespace

Window* ActiveWindow() {
  return active.load();
}

WindowHandle PrepareWindow(std::string_view module, std::string_view window_id,
                           std::initializer_list<Binding> bindings) {
  bool expected = false;
  if (!popup_open.compare_exchange_strong(expected, true)) return nullptr;
  std::optional<WindowDescription> description = FindWindow(module, window_id);
  auto* window = description ? new (std::nothrow) Window : nullptr;
  if (window == nullptr) {
    popup_open = false;
    return nullptr;
  }
  window->description = std::move(*description);
  window->bindings.assign(bindings.begin(), bindings.end());
  for (const ControlDescription& c : window->description.controls)
    window->controls.push_back({c, nullptr, c.caption, -1});
  window->dialog_template = DialogTemplate(window->description);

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
  AttachControls(*window);
  SetIcons(*window);
  active = window;
  return window;
}

void OpenWindow(WindowHandle window) {
  if (window == nullptr || window->opened) return;
  window->opened = true;
  ShowBoundVariables(*window);
  if (window->owner != nullptr) EnableWindow(window->owner, FALSE);
  ShowWindow(window->dialog, SW_SHOW);
  SetForegroundWindow(window->dialog);
  UpdateWindow(window->dialog);
}

void CloseWindow(WindowHandle window) {
  if (window == nullptr || window->closed) return;
  window->closed = true;
  window->queue.clear();
  // The owner comes back first, so that it is the one activated next.
  if (window->owner != nullptr) EnableWindow(window->owner, TRUE);
  ShowWindow(window->dialog, SW_HIDE);
}

void EndLoops(WindowHandle window) {
  if (window == nullptr) return;
  window->loops_ended = true;
  window->queue.clear();
}

void FreeWindow(WindowHandle window) {
  if (window == nullptr) return;
  CloseWindow(window);
  active = nullptr;
  DestroyWindow(window->dialog);
  ReleaseControls(*window);
  if (window->big_icon != nullptr) DestroyIcon(window->big_icon);
  if (window->small_icon != nullptr) DestroyIcon(window->small_icon);
  if (window->quit_seen) PostQuitMessage(window->quit_code);
  delete window;
  popup_open = false;
}

void SetTextProperty(WindowHandle window, int control, std::string_view text) {
  if (window == nullptr) return;
  if (BuiltControl* c = ControlByNumber(*window, control)) ShowText(*c, std::string(text));
}

std::string TextProperty(WindowHandle window, int control) {
  if (window == nullptr) return {};
  BuiltControl* c = ControlByNumber(*window, control);
  return c != nullptr ? c->text : std::string{};
}

void SetFontStyle(WindowHandle window, int control, int style) {
  if (window == nullptr) return;
  if (BuiltControl* c = ControlByNumber(*window, control)) ApplyFontStyle(*window, *c, style);
}

}  // namespace daykit::runtime
