// Windows of the FLTK backend: prepared from their description, opened modal,
// centred and focused, closed and freed; the properties of their controls.
// The toolkit's per-window X record tells when the first expose has come.
#define FL_INTERNALS 1
#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/x.H>
#include <X11/Xlib.h>

#include <chrono>
#include <new>

#include "runtime/backends/fltk/fltk_backend.h"

namespace daykit::runtime {
namespace {

constexpr double kMapSeconds = 2.0;  // bound on waiting for the window to show

void CloseBoxPressed(Fl_Widget*, void* data) {
  // The close box and Esc; the window stays until the popup closes it.
  QueueEvent(*static_cast<Window*>(data), {kCloseWindow, 0, 0, 0});
}

// Waits, bounded, until the window is mapped and exposed, then draws it.
void WaitUntilShown(Window& window) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kMapSeconds);
  while (!DisplayLost() && std::chrono::steady_clock::now() < deadline) {
    Fl_X* x = Fl_X::i(window.toplevel);
    if (x != nullptr && !x->wait_for_expose) break;
    Fl::wait(0.05);
  }
  if (DisplayLost()) return;
  Fl::flush();
}

void TakeKeyboardFocus(Window& window) {
  if (DisplayLost() || !window.toplevel->shown()) return;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(fl_display, fl_xid(window.toplevel), &attributes) &&
      attributes.map_state == IsViewable)
    XSetInputFocus(fl_display, fl_xid(window.toplevel), RevertToParent, CurrentTime);
}

}  // namespace

WindowHandle PrepareWindow(std::string_view module, std::string_view window_id,
                           std::initializer_list<Binding> bindings) {
  if (!AcquirePopup()) return nullptr;
  std::optional<WindowDescription> description = FindWindow(module, window_id);
  if (!description) {
    ReleasePopup();
    return nullptr;
  }
  InstallErrorHandlers();
  if (!ConnectDisplay()) {
    RestoreErrorHandlers();
    ReleasePopup();
    return nullptr;
  }
  auto* window = new (std::nothrow) Window;
  if (window == nullptr) {
    RestoreErrorHandlers();
    ReleasePopup();
    return nullptr;
  }
  window->description = std::move(*description);
  window->bindings.assign(bindings.begin(), bindings.end());
  for (const ControlDescription& c : window->description.controls)
    window->controls.push_back({c, nullptr, 0, 0, c.caption, -1});
  window->scale = ScaleForFont(window->description.font);

  const Scale& s = window->scale;
  window->toplevel = new Fl_Double_Window(ScaleX(s, window->description.width),
                                          ScaleY(s, window->description.height));
  window->toplevel->copy_label(window->description.title.c_str());
  window->toplevel->xclass("DayKit");
  window->toplevel->begin();
  BuildControls(*window);
  window->toplevel->end();
  window->toplevel->callback(CloseBoxPressed, window);
  window->toplevel->set_modal();
  window->toplevel->size_range(window->toplevel->w(), window->toplevel->h(), window->toplevel->w(),
                               window->toplevel->h());
  SetIcon(*window->toplevel, window->description.icon);
  return window;
}

void OpenWindow(WindowHandle window) {
  if (window == nullptr || window->opened || DisplayLost()) return;
  window->opened = true;
  int sx = 0, sy = 0, sw = 0, sh = 0;
  Fl::screen_xywh(sx, sy, sw, sh, 0);
  window->toplevel->position(sx + (sw - window->toplevel->w()) / 2,
                             sy + (sh - window->toplevel->h()) / 2);
  SetActiveWindow(window);
  ShowBoundVariables(*window);
  window->toplevel->show();
  WaitUntilShown(*window);
  TakeKeyboardFocus(*window);
}

void CloseWindow(WindowHandle window) {
  if (window == nullptr || window->closed) return;
  window->closed = true;
  window->queue.clear();
  if (!DisplayLost() && window->toplevel->shown()) {
    window->toplevel->hide();
    SyncDisplay();
  }
}

void EndLoops(WindowHandle window) {
  if (window == nullptr) return;
  window->loops_ended = true;
  window->queue.clear();
}

void FreeWindow(WindowHandle window) {
  if (window == nullptr) return;
  CloseWindow(window);
  SetActiveWindow(nullptr);
  delete window->toplevel;
  SyncDisplay();
  delete window;
  RestoreErrorHandlers();
  ReleasePopup();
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
  if (BuiltControl* c = ControlByNumber(*window, control)) ApplyFontStyle(*c, style);
}

}  // namespace daykit::runtime
