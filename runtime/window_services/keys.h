// The keys the window services know by name: those the popups and the window
// core act on, and the other keys of a keyboard's main block that a window
// takes from its widgets (the core drops them). A backend translates its
// native key codes into these once; nothing above the backends sees a
// platform's key numbers. A key the vocabulary lacks never reaches the core.
//
// Shift is held apart from the key. Where a key and its Shift state travel as
// one number (alert ranges, KeyCode, the scripted backend's records), that
// number is KeyCodeOf(key, shift): the key's value, plus kKeyShift with Shift.
// The values follow the usual virtual-key numbering, so that the digits, the
// keypad digits, the letters and the arrows are runs a range can alert.
#pragma once

#include <cstdint>

namespace daykit::runtime {

enum class Key : std::uint8_t {
  Unknown = 0,  // no key of this vocabulary
  BackSpace = 8,
  Tab = 9,
  Enter = 13,
  Pause = 19,
  Esc = 27,
  Space = 32,
  PageUp = 33,
  PageDown = 34,
  End = 35,
  Home = 36,
  Left = 37,
  Up = 38,
  Right = 39,
  Down = 40,
  PrintScreen = 44,
  Insert = 45,
  Delete = 46,
  Digit0 = 48,  // ... Digit9 = 57: the main keyboard's digits
  Digit9 = 57,
  A = 65,  // ... Z = 90: the letters, whatever their case
  Z = 90,
  Numpad0 = 96,  // ... Numpad9 = 105
  Numpad9 = 105,
  NumpadMultiply = 106,
  NumpadAdd = 107,
  NumpadSubtract = 109,
  NumpadDecimal = 110,
  NumpadDivide = 111,
  F1 = 112,  // ... F24 = 135
  F24 = 135,
  Semicolon = 186,
  Equals = 187,  // "=" of the main keyboard ("+" with Shift)
  Comma = 188,
  Minus = 189,
  Period = 190,
  Slash = 191,
  Backquote = 192,
  LeftBracket = 219,
  Backslash = 220,
  RightBracket = 221,
  Quote = 222,
};

// Offsets into the runs: DigitKey(7) is the main keyboard's 7, LetterKey('Q')
// is Q. Each expects an argument in its run.
constexpr Key DigitKey(int digit) {
  return static_cast<Key>(static_cast<int>(Key::Digit0) + digit);
}
constexpr Key NumpadKey(int digit) {
  return static_cast<Key>(static_cast<int>(Key::Numpad0) + digit);
}
constexpr Key LetterKey(char upper) {
  return static_cast<Key>(static_cast<int>(Key::A) + (upper - 'A'));
}
constexpr Key FunctionKey(int number) {
  return static_cast<Key>(static_cast<int>(Key::F1) + number - 1);
}

// A key and its Shift state as one number, and back.
inline constexpr int kKeyShift = 256;
constexpr int KeyCodeOf(Key key, bool shift = false) {
  return static_cast<int>(key) + (shift ? kKeyShift : 0);
}
constexpr Key KeyOfCode(int key_code) {
  return static_cast<Key>(key_code % kKeyShift);
}
constexpr bool ShiftOfCode(int key_code) {
  return key_code >= kKeyShift;
}

// Modifiers a backend reports beside a key.
inline constexpr int kModifierAlt = 1;
inline constexpr int kModifierCtrl = 2;
inline constexpr int kModifierShift = 4;

// A key stroke as a backend reports it: the key pressed and the modifiers held.
struct KeyStroke {
  Key key = Key::Unknown;
  int modifiers = 0;  // kModifierShift, kModifierAlt, kModifierCtrl
};

// A stroke's key and Shift state as one number; Alt and Ctrl are not in it.
constexpr int KeyCodeOf(KeyStroke stroke) {
  return KeyCodeOf(stroke.key, (stroke.modifiers & kModifierShift) != 0);
}

}  // namespace daykit::runtime
