// The FLTK backend's own records, shared by its files: the platform of
// window_platform.h on X11. Only the backend includes toolkit headers; the
// popups see runtime/window_services/window_services.h alone.
//
// Threads: every FLTK call happens on the thread of the one open popup (the
// popup guard of x11/display.cpp admits a single popup per process).
// The clipboard has its own connections and thread (x11/clipboard.cpp).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/backends/x11/x11.h"
#include "runtime/window_services/window_description.h"
#include "runtime/window_services/window_platform.h"

class Fl_Widget;
class Fl_Double_Window;

namespace daykit::runtime {

// Pixels per description unit, from the window font's metrics: a horizontal
// unit is a quarter of the font's average character width, a vertical unit an
// eighth of its character height (the rule of dialog units).
struct Scale {
  int char_width = 0;                   // average width of the 52 letters, rounded
  int char_height = 0;                  // ascent + descent
  int font = 0;                         // toolkit font of the window (regular or bold sans)
  int size = 0;                         // toolkit font size in pixels
  double pixels_per_point = 96.0 / 72;  // what converts every point size
};
int ScaleX(const Scale& scale, int units);
int ScaleY(const Scale& scale, int units);

// A control as built: its description (the core's) and widget.
struct BuiltControl {
  const ControlDescription* description = nullptr;
  Fl_Widget* widget = nullptr;
  int own_font = 0;  // the control's font before any font style
  int own_size = 0;  // its size after fitting the caption
};

// A rectangle of the screen, in pixels.
struct ScreenArea {
  int x = 0, y = 0, w = 0, h = 0;
};

struct PlatformWindow {
  WindowCore* core = nullptr;
  const WindowDescription* description = nullptr;  // the core's
  std::vector<BuiltControl> controls;              // description order
  Scale scale;
  Fl_Double_Window* toplevel = nullptr;
  unsigned long host = 0;  // the host's active top-level X window, 0 for none
  ScreenArea area;         // where the window may go on the screen
  bool refused = false;    // the server made no window of it: it gives no events
};

// fltk_platform_factory.cpp
// The core's input functions and the resources of the library whose popup is
// open, as it handed them over (CoreServices of popup_module.h).
void ServedPress(WindowCore* core, int control);
void ServedKey(WindowCore* core, Key key, int modifiers);
void ServedClose(WindowCore* core, int code);
std::string_view ServedResource(std::string_view name);  // empty for an unknown name

// window.cpp
// The backend's platform table, as the module hands it out (fltk_platform_factory.cpp).
const WindowPlatform& FltkPlatform();

// layout.cpp
double ScreenDpi(Display* display);
// The scale of a window's layout at `dpi`, in a smaller font where the window
// would not fit within room_w x room_h pixels.
Scale ScaleForWindow(const WindowDescription& description, double dpi, int room_w, int room_h);
int ToolkitFont(int base_font, int weight);  // weight 0 keeps base_font's own
int ToolkitSize(const std::optional<FontSpec>& font, double pixels_per_point);
int FittedSize(const std::string& label, int font, int size, int width, int height);

// widgets.cpp
void BuildControls(PlatformWindow& window);
void ShowText(BuiltControl& control, const std::string& text);
void ShowLines(BuiltControl& control, const TextSpan* lines, int count);
void ApplyFontStyle(BuiltControl& control, int style);
void SetIcon(Fl_Double_Window& toplevel, const std::string& icon_resource);

// keys.cpp
// The key of a toolkit key; Key::Unknown for modifier keys and keys without one.
Key KeyOfToolkitKey(int toolkit_key);
// The toolkit key of a navigation key (Tab, the arrows), 0 for any other.
int ToolkitKeyOf(Key key);

// toolkit_setup.cpp
// What the X11 part tells the toolkit of our display (x11.h).
const DisplayHooks& ToolkitDisplayHooks();

// events.cpp
void InstallKeyDispatch();
void SetActiveWindow(PlatformWindow* window);
int PumpEvents(PlatformWindow* window);
int FocusedControl(PlatformWindow* window);
void Navigate(PlatformWindow* window, Key key, bool shift);

}  // namespace daykit::runtime
