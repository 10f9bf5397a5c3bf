// The keys the calculator takes over from its window, and the button each one
// reaches. Codes are virtual-key codes, plus 256 with Shift.
//
//   48..57, 96..105   digits of the main keyboard and the keypad
//   107, 443 (Shift+=) "+"        109, 189   "-"
//   106, 312 (Shift+8) "*"        111, 191   "/"
//   110, 190           "."        32, 187, 13 (Enter)   "="
//   8 (Back Space)     the back-space action, which has no button
#pragma once

#include <optional>
#include <span>

#include "calculator/buttons.h"

namespace daykit::calculator {

// The button of a key code; nullopt for a key the calculator does not take.
std::optional<Button> KeyButton(int key_code);

// The alerts to ask for, in order: {first, last}, last 0 for a single key.
struct KeyAlert {
  int first;
  int last;
};
std::span<const KeyAlert> KeyAlerts();

}  // namespace daykit::calculator
