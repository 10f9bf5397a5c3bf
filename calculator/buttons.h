// The calculator's own names for its buttons. The engine acts on these; the
// window's control numbers, which differ between the editions, are mapped to
// them where the window meets the engine (button_controls.h). The back-space
// action has a name here but no button in either window.
#pragma once

#include <cstdint>

namespace daykit::calculator {

enum class Button : std::uint8_t {
  Clear,         // "&C"
  Copy,          // "Cop&y"
  Power,         // "Po&w"
  MemoryAdd,     // "+ Mem" / "M+"
  MemorySub,     // "- Mem" / "M-"
  MemoryClear,   // "&Flush" / "MC"
  MemoryRecall,  // "&Recall" / "MR"
  ClearEntry,    // "C&E"
  Paste,         // "&Paste"
  Sqrt,          // "S&qrt"
  Digit7,
  Digit8,
  Digit9,
  Add,  // "+"
  Digit4,
  Digit5,
  Digit6,
  Subtract,  // "-"
  Digit1,
  Digit2,
  Digit3,
  Multiply,  // "*"
  Digit0,
  Point,   // "."
  Divide,  // "/"
  Exit,    // "E&xit": closes the window, no action of its own
  Equals,  // "="
  Negate,  // "&Neg"
  BackSpace,
};

// 0..9 for a digit button, -1 for every other button.
constexpr int DigitOf(Button button) {
  switch (button) {
    case Button::Digit0:
      return 0;
    case Button::Digit1:
      return 1;
    case Button::Digit2:
      return 2;
    case Button::Digit3:
      return 3;
    case Button::Digit4:
      return 4;
    case Button::Digit5:
      return 5;
    case Button::Digit6:
      return 6;
    case Button::Digit7:
      return 7;
    case Button::Digit8:
      return 8;
    case Button::Digit9:
      return 9;
    default:
      return -1;
  }
}

}  // namespace daykit::calculator
