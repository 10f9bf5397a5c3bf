// Windows of the FLTK backend: built from their description, shown modal,
// centred and focused, hidden and destroyed; the platform table of the core.
// The toolkit's per-window X record tells when the first expose has come.
#define FL_INTERNALS 1
#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/x.H>
#include <X11/Xlib.h>

#include <chrono>
#include <new>

#include "runtime/backends/fltk/fltk_backend.h"
#include "runtime/window_services/window_services.h"

namespace daykit::runtime {
namespace {

constexpr double kMapSeconds = 2.0;  // bound on waiting for the window to show

void CloseBoxPressed(Fl_Widget*, void* data) {
  // The close box; the window stays until the popup closes it.
  QueueClose(static_cast<PlatformWindow*>(data)->core, kCloseWindow);
}

// Waits, bounded, until the window is mapped and exposed, then draws it.
void WaitUntilShown(PlatformWindow& window) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kMapSeconds);
  while (!DisplayLost() && std::chrono::steady_clock::now() < deadline) {
    Fl_X* x = Fl_X::i(window.toplevel);
    if (x != nullptr && !x->wait_for_expose) break;
    Fl::wait(0.05);
  }
  if (DisplayLost()) return;
  Fl::flush();
}

void TakeKeyboardFocus(PlatformWindow& window) {
  if (DisplayLost() || !window.toplevel->shown()) return;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(fl_display, fl_xid(window.toplevel), &attributes) &&
      attributes.map_state == IsViewable)
    XSetInputFocus(fl_display, fl_xid(window.toplevel), RevertToParent, CurrentTime);
}

void MakeToplevel(PlatformWindow& window) {
  const Scale& s = window.scale;
  window.toplevel = new Fl_Double_Window(ScaleX(s, window.description->width),
                                         ScaleY(s, window.description->height));
  window.toplevel->copy_label(window.description->title.c_str());
  window.toplevel->xclass("DayKit");
  window.toplevel->begin();
  BuildControls(window);
  window.toplevel->end();
  window.toplevel->callback(CloseBoxPressed, &window);
  window.toplevel->set_modal();
  window.toplevel->size_range(window.toplevel->w(), window.toplevel->h(), window.toplevel->w(),
                              window.toplevel->h());
  SetIcon(*window.toplevel, window.description->icon);
}

PlatformWindow* Build(WindowCore* core, const WindowDescription* description) {
  if (!AcquirePopup()) return nullptr;
  InstallErrorHandlers();
  auto* window = ConnectDisplay() ? new (std::nothrow) PlatformWindow : nullptr;
  if (window == nullptr) {
    RestoreErrorHandlers();
    ReleasePopup();
    return nullptr;
  }
  window->core = core;
  window->description = description;
  for (const ControlDescription& c : description->controls) window->controls.push_back({&c});
  window->scale = ScaleForFont(description->font);
  MakeToplevel(*window);
  return window;
}

void Hide(PlatformWindow& window) {
  if (!DisplayLost() && window.toplevel->shown()) {
    window.toplevel->hide();
    SyncDisplay();
  }
}

void Destroy(PlatformWindow* window) {
  Hide(*window);
  SetActiveWindow(nullptr);
  delete window->toplevel;
  SyncDisplay();
  delete window;
  RestoreErrorHandlers();
  ReleasePopup();
}

void Show(PlatformWindow* window, int shown) {
  if (!shown) return Hide(*window);
  if (DisplayLost()) return;
  int sx = 0, sy = 0, sw = 0, sh = 0;
  Fl::screen_xywh(sx, sy, sw, sh, 0);
  window->toplevel->position(sx + (sw - window->toplevel->w()) / 2,
                             sy + (sh - window->toplevel->h()) / 2);
  SetActiveWindow(window);
  window->toplevel->show();
  WaitUntilShown(*window);
  TakeKeyboardFocus(*window);
  SyncDisplay();  // the focus is ours before the popup's first turn
}

BuiltControl& At(PlatformWindow* window, int index) {
  return window->controls[static_cast<std::size_t>(index)];
}

}  // namespace

const WindowPlatform& Platform() {
  static const WindowPlatform platform{
      Build,
      Destroy,
      Show,
      PumpEvents,
      [](PlatformWindow*) { return DisplayLost() ? 0 : 1; },
      [](PlatformWindow* w, int index, TextSpan text) {
        ShowText(At(w, index), std::string(text.chars, text.size));
      },
      [](PlatformWindow* w, int index, const TextSpan* lines, int count) {
        ShowLines(At(w, index), lines, count);
      },
      [](PlatformWindow* w, int index, int style) { ApplyFontStyle(At(w, index), style); },
      [](PlatformWindow* w, int index) {
        if (!DisplayLost() && At(w, index).widget != nullptr) At(w, index).widget->take_focus();
      },
      FocusedControl,
      Navigate,
      ClipboardReader<X11Clipboard>,
      ClipboardWriter<SetX11Clipboard>,
  };
  return platform;
}

}  // namespace daykit::runtime
