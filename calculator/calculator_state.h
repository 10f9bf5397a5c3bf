// The calculator's per-call record. It lives exactly as long as one call of
// Calculator; every routine of the calculator works on the one record the
// running call owns.
//
// The entry register holds the number being typed or shown as a whole-number
// mantissa: the value it stands for is entry / 10^decimals (entry itself when
// decimals <= 0), negated when negative is 1. [2.50] is entry 250, decimals 2.
#pragma once

#include <cstdint>

#include "calculator/buttons.h"
#include "runtime/values/text.h"
#include "runtime/window_services/window_services.h"

namespace daykit::calculator {

using runtime::FixedText;
using runtime::MakeText;

struct CalculatorState {
  double entry = 0.0;             // >= 0 at rest; EntryToValue makes it signed for a moment
  std::int16_t decimals = -1;     // digits after the point; -1: no point typed
  std::int16_t digits = 0;        // digit count for the 14-digit limit
  std::int16_t negative = 0;      // 1 when the entry is negative
  std::uint8_t result_shown = 0;  // 1 while a result is shown: the next digit starts afresh
  std::uint8_t error_shown = 0;   // 1 while the display shows a word instead of a number
  double accumulator = 0.0;       // running result of chained operators; what is returned
  double memory = 0.0;
  Button pending_op = Button::Equals;          // the operator waiting for its second operand
  std::int16_t digit_value = -1;               // 0..9 for a digit button, else -1
  FixedText<17> display = MakeText<17>("");    // bound to the display
  FixedText<1> memory_flag = MakeText<1>("");  // "M" or a blank; bound to the indicator
  FixedText<30> paste_text = MakeText<30>("");
  FixedText<30> paste_digits = MakeText<30>("");
  double result = 0.0;
  // The calculation tape: used by the 16-bit edition only, empty in the other.
  FixedText<25> tape_line = MakeText<25>("");
  runtime::LineList tape;
};

}  // namespace daykit::calculator
