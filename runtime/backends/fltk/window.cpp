// Windows of the FLTK backend: built from their description, shown modal,
// centred and focused, hidden and destroyed; the platform table of the core.
// The toolkit's per-window X record tells when the first expose has come.
//
// Under a window manager a popup is a dialog (_NET_WM_WINDOW_TYPE_DIALOG).
// When the active top-level window belongs to this process (_NET_ACTIVE_WINDOW
// and its _NET_WM_PID), that is the host's window: the popup is transient for
// it, modal (_NET_WM_STATE_MODAL) and centred on it; otherwise it is centred on
// the screen. Either way it stays inside the work area (_NET_WORKAREA, else
// the screen); one larger than that is laid out smaller (layout.cpp) and, if
// still too large, put at the work area's top-left corner. The hints are set
// right after the toolkit's map request, in the same batch of requests, so
// that the window manager reads them when it first manages the window.
#define FL_INTERNALS 1
#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <new>
#include <vector>

#include "runtime/backends/fltk/fltk_backend.h"
#include "runtime/window_services/window_services.h"

namespace daykit::runtime {
namespace {

constexpr double kMapSeconds = 2.0;  // bound on waiting for the window to show
// Room kept for the window manager's frame (title bar and borders), which is
// not known before the window is managed.
constexpr int kFrameWidth = 8, kFrameHeight = 32;

using Area = ScreenArea;

Atom AtomNamed(const char* name) {
  return XInternAtom(fl_display, name, False);
}

// A property of 32-bit items (windows, cardinals); empty when absent.
std::vector<unsigned long> Property(Window window, const char* name, Atom type) {
  std::vector<unsigned long> items;
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(fl_display, window, AtomNamed(name), 0, 64, False, type, &actual, &format,
                         &count, &left, &data) == Success &&
      actual == type && format == 32 && data != nullptr) {
    const auto* values = reinterpret_cast<const unsigned long*>(data);  // longs, as Xlib gives
    items.assign(values, values + count);
  }
  if (data != nullptr) XFree(data);
  return items;
}

// The active top-level window when it is one of this process's own, else None.
// Between two popups the manager may not have handed the focus back yet: the
// active window is then none, or the popup just destroyed, and the host of
// the last popup still counts.
Window HostWindow() {
  static Window last_host = None;
  Window root = RootWindow(fl_display, fl_screen);
  std::vector<unsigned long> active = Property(root, "_NET_ACTIVE_WINDOW", XA_WINDOW);
  Window candidate = active.empty() ? None : static_cast<Window>(active[0]);
  XWindowAttributes attributes;
  if (candidate == None || !XGetWindowAttributes(fl_display, candidate, &attributes))
    candidate = last_host;
  if (candidate == None) return None;
  std::vector<unsigned long> pid = Property(candidate, "_NET_WM_PID", XA_CARDINAL);
  if (pid.empty() || pid[0] != static_cast<unsigned long>(getpid())) return None;
  return last_host = candidate;
}

// Where a window may go: the current desktop's work area, else the screen.
Area WorkArea() {
  int sx = 0, sy = 0, sw = 0, sh = 0;
  Fl::screen_xywh(sx, sy, sw, sh, 0);
  Area area{sx, sy, sw, sh};
  Window root = RootWindow(fl_display, fl_screen);
  std::vector<unsigned long> areas = Property(root, "_NET_WORKAREA", XA_CARDINAL);
  std::vector<unsigned long> desktop = Property(root, "_NET_CURRENT_DESKTOP", XA_CARDINAL);
  std::size_t at = desktop.empty() ? 0 : 4 * desktop[0];
  if (areas.size() >= at + 4 && areas[at + 2] > 0 && areas[at + 3] > 0) {
    area = {static_cast<int>(areas[at]), static_cast<int>(areas[at + 1]),
            static_cast<int>(areas[at + 2]), static_cast<int>(areas[at + 3])};
  }
  return area;
}

// The window's rectangle on the screen, or an empty one.
Area OnScreen(Window window) {
  Window root = None, child = None;
  int x = 0, y = 0, rx = 0, ry = 0;
  unsigned w = 0, h = 0, border = 0, depth = 0;
  if (!XGetGeometry(fl_display, window, &root, &x, &y, &w, &h, &border, &depth) ||
      !XTranslateCoordinates(fl_display, window, root, 0, 0, &rx, &ry, &child))
    return {};
  return {rx, ry, static_cast<int>(w), static_cast<int>(h)};
}

// The top-left corner that centres a w x h window on `over`, kept inside
// `area` (its top-left corner wins when the window is larger).
void Place(int w, int h, const Area& over, const Area& area, int& x, int& y) {
  x = over.x + (over.w - w) / 2;
  y = over.y + (over.h - h) / 2;
  x = std::max(area.x + kFrameWidth / 2, std::min(x, area.x + area.w - w - kFrameWidth / 2));
  y = std::max(area.y + kFrameHeight - kFrameWidth / 2,
               std::min(y, area.y + area.h - h - kFrameWidth / 2));
}

void SetDialogHints(PlatformWindow& window) {
  Window xid = fl_xid(window.toplevel);
  Atom type = AtomNamed("_NET_WM_WINDOW_TYPE_DIALOG");
  XChangeProperty(fl_display, xid, AtomNamed("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&type), 1);
  if (window.host == None) return;
  XSetTransientForHint(fl_display, xid, window.host);
  Atom modal = AtomNamed("_NET_WM_STATE_MODAL");
  XChangeProperty(fl_display, xid, AtomNamed("_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&modal), 1);
}

void SendToWindowManager(Window about, const char* message, long a, long b, long c) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = about;
  event.xclient.message_type = AtomNamed(message);
  event.xclient.format = 32;
  event.xclient.data.l[0] = a;
  event.xclient.data.l[1] = b;
  event.xclient.data.l[2] = c;
  XSendEvent(fl_display, RootWindow(fl_display, fl_screen), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

// Once managed: the modal state again, as a managed window asks for it (a
// manager may have written its own state over the one set at the map), then
// raised and focused, asked as a pager asks: the user called for the popup
// through the host, so focus-stealing rules should not hold it back.
void Activate(PlatformWindow& window) {
  Window xid = fl_xid(window.toplevel);
  if (window.host != None)
    SendToWindowManager(xid, "_NET_WM_STATE", 1 /* add */,
                        static_cast<long>(AtomNamed("_NET_WM_STATE_MODAL")), 0);
  SendToWindowManager(xid, "_NET_ACTIVE_WINDOW", 2 /* from a pager */, CurrentTime,
                      static_cast<long>(window.host));
  XRaiseWindow(fl_display, xid);
}

void CloseBoxPressed(Fl_Widget*, void* data) {
  // The close box; the window stays until the popup closes it.
  ServedClose(static_cast<PlatformWindow*>(data)->core, kCloseWindow);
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
  auto* window =
      ConnectDisplay(ToolkitDisplayHooks()) ? new (std::nothrow) PlatformWindow : nullptr;
  if (window == nullptr) {
    RestoreErrorHandlers();
    ReleasePopup();
    return nullptr;
  }
  window->core = core;
  window->description = description;
  for (const ControlDescription& c : description->controls) window->controls.push_back({&c});
  window->host = HostWindow();
  window->area = WorkArea();
  window->scale = ScaleForWindow(*description, ScreenDpi(fl_display), window->area.w - kFrameWidth,
                                 window->area.h - kFrameHeight);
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
  Area over = window->host != None ? OnScreen(window->host) : Area{};
  if (over.w <= 0 || over.h <= 0) over = window->area;
  int x = 0, y = 0;
  Place(window->toplevel->w(), window->toplevel->h(), over, window->area, x, y);
  window->toplevel->position(x, y);
  SetActiveWindow(window);
  const bool created = window->toplevel->shown();
  window->toplevel->show();
  if (!created) SetDialogHints(*window);
  WaitUntilShown(*window);
  if (DisplayLost()) return;
  // A server that refused our window (an id it did not grant, no memory)
  // says so only as an error, which is ours to swallow: then there is no
  // window to wait on.
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(fl_display, fl_xid(window->toplevel), &attributes)) {
    window->refused = true;
    return;
  }
  Activate(*window);
  TakeKeyboardFocus(*window);
  SyncDisplay();  // the focus is ours before the popup's first turn
}

BuiltControl& At(PlatformWindow* window, int index) {
  return window->controls[static_cast<std::size_t>(index)];
}

}  // namespace

const WindowPlatform& FltkPlatform() {
  static const WindowPlatform platform{
      Build,
      Destroy,
      Show,
      PumpEvents,
      [](PlatformWindow* w) { return DisplayLost() || w->refused ? 0 : 1; },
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
