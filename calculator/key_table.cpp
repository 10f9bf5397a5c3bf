/*
 * Translates virtual-key codes into calculator buttons and lists the same codes as ranges for the
 * window to alert. The lookup and the alert list are separate tables that now cover the same
 * codes, so a key added to one belongs in the other too.
 */
#include "calculator/key_table.h"

#include <array>

namespace daykit::calculator {
namespace {

constexpr int kBackSpaceKey = 8;
constexpr int kEnterKey = 13;

// Digit buttons by digit value.
constexpr std::array<Button, 10> kDigitButtons{
    Button::Digit0, Button::Digit1, Button::Digit2, Button::Digit3, Button::Digit4,
    Button::Digit5, Button::Digit6, Button::Digit7, Button::Digit8, Button::Digit9};

struct KeyRow {
  int key;
  Button button;
};

// Shifted rows need their own codes: 443 is 187 + 256 and 312 is 56 + 256, while plain 187 is "="
// and plain 56 the digit 8.
constexpr std::array<KeyRow, 14> kKeys{{
    {107, Button::Add},
    {443, Button::Add},
    {109, Button::Subtract},
    {189, Button::Subtract},
    {106, Button::Multiply},
    {312, Button::Multiply},
    {111, Button::Divide},
    {191, Button::Divide},
    {110, Button::Point},
    {190, Button::Point},
    {32, Button::Equals},
    {187, Button::Equals},
    {kEnterKey, Button::Equals},
    {kBackSpaceKey, Button::BackSpace},
}};

constexpr std::array<KeyAlert, 16> kAlerts{{
    {48, 57},
    {96, 105},
    {32, 0},
    {187, 0},
    {443, 0},
    {107, 0},
    {189, 0},
    {109, 0},
    {191, 0},
    {111, 0},
    {312, 0},
    {106, 0},
    {190, 0},
    {110, 0},
    {kEnterKey, 0},
    {kBackSpaceKey, 0},
}};

}  // namespace

// Range checks come first because the code is then used as an index: 103 - 96 = 7 gives Digit7.
std::optional<Button> KeyButton(int key_code) {
  if (key_code >= 48 && key_code <= 57) return kDigitButtons[key_code - 48];
  if (key_code >= 96 && key_code <= 105) return kDigitButtons[key_code - 96];
  for (const KeyRow& row : kKeys) {
    if (row.key == key_code) return row.button;
  }
  return std::nullopt;
}

std::span<const KeyAlert> KeyAlerts() {
  return kAlerts;
}

}  // namespace daykit::calculator
