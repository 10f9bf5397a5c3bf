// The FLTK backend's events: every key press of the popup's window goes to
// the window core's queue before any widget sees it, so that the core
// resolves it in its turn (window_core.h); clicks and the close box reach the
// queue through widget callbacks. The toolkit still moves the focus for Tab
// and the arrows, when the core hands such a key back (Navigate).
#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>

#include "runtime/backends/fltk/fltk_backend.h"
#include "runtime/window_services/window_services.h"

namespace daykit::runtime {
namespace {

PlatformWindow* active = nullptr;  // the open popup's window, if any
bool navigating = false;           // a key handed back by the core is being handled

constexpr double kWakeSeconds = 0.5;  // the loop looks at the display this often

int Modifiers() {
  return (Fl::event_state(FL_SHIFT) ? kModifierShift : 0) |
         (Fl::event_state(FL_ALT | FL_META) ? kModifierAlt : 0) |
         (Fl::event_state(FL_CTRL) ? kModifierCtrl : 0);
}

int DispatchEvent(int event, Fl_Window* target) {
  if (!navigating && active != nullptr && event == FL_KEYBOARD && target == active->toplevel) {
    const Key key = KeyOfToolkitKey(Fl::event_key());
    if (key != Key::Unknown) {
      ServedKey(active->core, key, Modifiers());
      return 1;
    }
  }
  return Fl::handle_(event, target);
}

}  // namespace

void InstallKeyDispatch() {
  Fl::event_dispatch(DispatchEvent);
}

void SetActiveWindow(PlatformWindow* window) {
  active = window;
}

int PumpEvents(PlatformWindow* window) {
  if (DisplayLost() || window->refused) return 0;
  Fl::wait(kWakeSeconds);
  return DisplayLost() ? 0 : 1;
}

int FocusedControl(PlatformWindow* window) {
  Fl_Widget* focus = Fl::focus();
  for (std::size_t i = 0; i < window->controls.size(); ++i)
    if (window->controls[i].widget != nullptr && window->controls[i].widget == focus)
      return static_cast<int>(i);
  return -1;
}

// Replays the key as a toolkit event, so that the window's groups move the
// focus as they do for a key typed now.
void Navigate(PlatformWindow* window, Key navigation_key, bool shift) {
  const int key = ToolkitKeyOf(navigation_key);
  if (key == 0 || DisplayLost() || navigating) return;
  static char no_text[1] = "";
  const int saved_key = Fl::e_keysym, saved_state = Fl::e_state, saved_length = Fl::e_length;
  char* saved_text = Fl::e_text;
  Fl::e_keysym = key;
  Fl::e_state = shift ? FL_SHIFT : 0;
  Fl::e_text = no_text;
  Fl::e_length = 0;
  navigating = true;
  Fl::handle_(FL_KEYBOARD, window->toplevel);
  navigating = false;
  Fl::e_keysym = saved_key;
  Fl::e_state = saved_state;
  Fl::e_text = saved_text;
  Fl::e_length = saved_length;
}

}  // namespace daykit::runtime
