// The modal event loop of the FLTK backend: one queued event per turn.
//
// Clicks, mnemonics, the close box and Esc reach the queue through widget
// callbacks. Keys are looked at before any widget sees them: an alerted key
// becomes event 16 (and nothing else happens with it), Enter presses the
// window's default button (or, in a window without one, the focused button);
// every other key gets the toolkit's own handling: Space presses the focused
// button, arrows move the focus, letters press the button they are the
// mnemonic of, with or without Alt.
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>

#include <algorithm>
#include <string>

#include "runtime/backends/fltk/fltk_backend.h"

namespace daykit::runtime {
namespace {

Window* active = nullptr;  // the open popup's window, if any

constexpr double kWakeSeconds = 0.5;  // the loop looks at the display this often

bool Alerted(const Window& window, int code) {
  return std::any_of(window.alerts.begin(), window.alerts.end(), [code](const auto& range) {
    return code >= range.first && code <= range.second;
  });
}

BuiltControl* FocusedControl(Window& window) {
  Fl_Widget* focus = Fl::focus();
  for (BuiltControl& c : window.controls)
    if (c.widget != nullptr && c.widget == focus) return &c;
  return nullptr;
}

int FocusedButton(Window& window) {
  BuiltControl* c = FocusedControl(window);
  return c != nullptr && c->description.kind == ControlKind::Button && !c->description.close_action
             ? c->description.number
             : 0;
}

int DispatchEvent(int event, Fl_Window* target) {
  if (active != nullptr && !active->closed && event == FL_KEYBOARD && target == active->toplevel) {
    int key = Fl::event_key();
    int code = VirtualKeyCode(key, Fl::event_state(FL_SHIFT) != 0);
    if (code != 0 && Alerted(*active, code)) {
      BuiltControl* focused = FocusedControl(*active);
      QueueEvent(*active, {kAlertedKey, focused ? focused->description.number : 0, 0, code});
      return 1;
    }
    if ((key == FL_Enter || key == FL_KP_Enter) && !Fl::event_state(FL_CTRL | FL_ALT | FL_META)) {
      int button = active->default_button != 0 ? active->default_button : FocusedButton(*active);
      if (button != 0) {
        QueueEvent(*active, {kAccepted, button, button, 0});
        return 1;
      }
    }
  }
  return Fl::handle_(event, target);
}

std::string BoundText(const Binding& binding, const std::string& picture) {
  std::string_view text(binding.chars, binding.width);
  std::size_t end = text.find_last_not_of(' ');
  text = end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
  std::size_t digits = picture.find_first_of("0123456789");
  if (digits != std::string::npos) {
    std::size_t width = static_cast<std::size_t>(std::atoi(picture.c_str() + digits));
    if (width > 0 && text.size() > width) text = text.substr(0, width);
  }
  return std::string(text);
}

}  // namespace

void InstallKeyDispatch() {
  Fl::event_dispatch(DispatchEvent);
}

void SetActiveWindow(Window* window) {
  active = window;
}

BuiltControl* ControlByNumber(Window& window, int number) {
  if (number <= 0) return nullptr;
  for (BuiltControl& c : window.controls)
    if (c.description.number == number) return &c;
  return nullptr;
}

void ShowBoundVariables(Window& window) {
  for (BuiltControl& c : window.controls) {
    if (c.binding < 0) continue;
    const Binding& b = window.bindings[static_cast<std::size_t>(c.binding)];
    if (b.lines != nullptr)
      ShowLines(c, *b.lines);
    else if (b.chars != nullptr)
      ShowText(c, BoundText(b, c.description.picture));
  }
}

int NextEvent(WindowHandle window) {
  if (window == nullptr) return kCloseDown;
  window->current = {kCloseDown, 0, 0, 0};
  if (window->closed || window->loops_ended || !window->opened || DisplayLost()) return kCloseDown;
  ShowBoundVariables(*window);
  while (window->queue.empty()) {
    if (DisplayLost()) return kCloseDown;
    Fl::wait(kWakeSeconds);
  }
  window->current = window->queue.front();
  window->queue.pop_front();
  return window->current.code;
}

int AcceptedControl(WindowHandle window) {
  return window != nullptr ? window->current.accepted : 0;
}
int EventField(WindowHandle window) {
  return window != nullptr ? window->current.field : 0;
}
int KeyCode(WindowHandle window) {
  return window != nullptr ? window->current.key : 0;
}

bool EndTurn(WindowHandle window, Decision decision) {
  if (window == nullptr) return true;
  if (!window->closed && !DisplayLost()) ShowBoundVariables(*window);
  return decision == Decision::Leave || window->closed || window->loops_ended || DisplayLost();
}

void Alert(WindowHandle window, int first, int last) {
  if (window == nullptr) return;
  if (first == 0 && last == 0) {
    window->alerts.clear();
    return;
  }
  if (last == 0) last = first;
  window->alerts.emplace_back(std::min(first, last), std::max(first, last));
}

void Select(WindowHandle window, int control) {
  if (window == nullptr || window->closed || DisplayLost()) return;
  BuiltControl* c = ControlByNumber(*window, control);
  if (c != nullptr && c->widget != nullptr) c->widget->take_focus();
}

void Post(WindowHandle window, int event, int control) {
  if (window == nullptr) return;
  QueueEvent(*window, {event, control, event == kAccepted ? control : 0, 0});
}

}  // namespace daykit::runtime
