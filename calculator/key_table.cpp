/*
 * Translates key codes into calculator buttons and lists the codes for which the window is to
 * raise alerts. KeyButton resolves unshifted digits by their offset in a range and looks up the
 * other keys in a table; the stroke overload only converts to a code first. The alert list is kept
 * apart from that lookup, so the two have to name the same keys.
 */
#include "calculator/key_table.h"

#include <array>

#include "runtime/window_services/keys.h"

namespace daykit::calculator {
namespace {

using runtime::Key;
using runtime::KeyCodeOf;

constexpr bool kShift = true;

// Digit buttons by digit value.
constexpr std::array<Button, 10> kDigitButtons{
    Button::Digit0, Button::Digit1, Button::Digit2, Button::Digit3, Button::Digit4,
    Button::Digit5, Button::Digit6, Button::Digit7, Button::Digit8, Button::Digit9};

struct KeyRow {
  int key;
  Button button;
};

constexpr std::array<KeyRow, 14> kKeys{{
    {KeyCodeOf(Key::NumpadAdd), Button::Add},
    {KeyCodeOf(Key::Equals, kShift), Button::Add},
    {KeyCodeOf(Key::NumpadSubtract), Button::Subtract},
    {KeyCodeOf(Key::Minus), Button::Subtract},
    {KeyCodeOf(Key::NumpadMultiply), Button::Multiply},
    {KeyCodeOf(runtime::DigitKey(8), kShift), Button::Multiply},
    {KeyCodeOf(Key::NumpadDivide), Button::Divide},
    {KeyCodeOf(Key::Slash), Button::Divide},
    {KeyCodeOf(Key::NumpadDecimal), Button::Point},
    {KeyCodeOf(Key::Period), Button::Point},
    {KeyCodeOf(Key::Space), Button::Equals},
    {KeyCodeOf(Key::Equals), Button::Equals},
    {KeyCodeOf(Key::Enter), Button::Equals},
    {KeyCodeOf(Key::BackSpace), Button::BackSpace},
}};

// A key added to kKeys needs an entry here too, or no alert is asked for it; an alert without a
// button makes KeyButton return nullopt.
constexpr std::array<KeyAlert, 16> kAlerts{{
    {KeyCodeOf(Key::Digit0), KeyCodeOf(Key::Digit9)},
    {KeyCodeOf(Key::Numpad0), KeyCodeOf(Key::Numpad9)},
    {KeyCodeOf(Key::Space), 0},
    {KeyCodeOf(Key::Equals), 0},
    {KeyCodeOf(Key::Equals, kShift), 0},
    {KeyCodeOf(Key::NumpadAdd), 0},
    {KeyCodeOf(Key::Minus), 0},
    {KeyCodeOf(Key::NumpadSubtract), 0},
    {KeyCodeOf(Key::Slash), 0},
    {KeyCodeOf(Key::NumpadDivide), 0},
    {KeyCodeOf(runtime::DigitKey(8), kShift), 0},
    {KeyCodeOf(Key::NumpadMultiply), 0},
    {KeyCodeOf(Key::Period), 0},
    {KeyCodeOf(Key::NumpadDecimal), 0},
    {KeyCodeOf(Key::Enter), 0},
    {KeyCodeOf(Key::BackSpace), 0},
}};

}  // namespace

std::optional<Button> KeyButton(int key_code) {
  const Key key = runtime::KeyOfCode(key_code);
  // Shifted digits skip the ranges, so that Shift+8 reaches its Multiply row below instead of
  // typing an 8.
  if (!runtime::ShiftOfCode(key_code)) {
    // The offset needs the ten digit keys to be consecutive in Key. It goes through kDigitButtons
    // because Button lists its digits in another order, 7 8 9 first.
    if (key >= Key::Digit0 && key <= Key::Digit9)
      return kDigitButtons[static_cast<int>(key) - static_cast<int>(Key::Digit0)];
    if (key >= Key::Numpad0 && key <= Key::Numpad9)
      return kDigitButtons[static_cast<int>(key) - static_cast<int>(Key::Numpad0)];
  }
  for (const KeyRow& row : kKeys) {
    if (row.key == key_code) return row.button;
  }
  return std::nullopt;
}

std::optional<Button> KeyButton(runtime::KeyStroke stroke) {
  return KeyButton(KeyCodeOf(stroke));
}

std::span<const KeyAlert> KeyAlerts() {
  return kAlerts;
}

}  // namespace daykit::calculator
