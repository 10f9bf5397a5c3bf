// The keys the calculator takes over from its window, and the button each one
// reaches (with Shift where it says so; Alt and Ctrl make no difference, as
// they make none to the alerts):
//
//   Digit0..Digit9, Numpad0..Numpad9   the digits
//   NumpadAdd, Shift+Equals   "+"      NumpadSubtract, Minus   "-"
//   NumpadMultiply, Shift+8   "*"      NumpadDivide, Slash     "/"
//   NumpadDecimal, Period     "."      Space, Equals, Enter    "="
//   BackSpace                 the back-space action, which has no button
#pragma once

#include <optional>
#include <span>

#include "calculator/buttons.h"
#include "runtime/window_services/keys.h"

namespace daykit::calculator {

// The button of a key stroke; nullopt for a key the calculator does not take.
std::optional<Button> KeyButton(runtime::KeyStroke stroke);
// The same by key code (KeyCodeOf), as the alerts name the keys.
std::optional<Button> KeyButton(int key_code);

// The alerts to ask for, in order: key codes {first, last}, last 0 for a
// single key.
struct KeyAlert {
  int first;
  int last;
};
std::span<const KeyAlert> KeyAlerts();

}  // namespace daykit::calculator
