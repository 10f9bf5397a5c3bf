// The calculator's per-call record. It lives exactly as long as one call of
// Calculator; every routine of the calculator works on the one record the
// running call owns.
//
// The entry register holds the number being typed or shown as a whole-number
// mantissa: the value it stands for is Entry / 10^Decimals (Entry itself when
// Decimals <= 0), negated when Negative is 1. [2.50] is Entry 250, Decimals 2.
#pragma once

#include <cstdint>

#include "runtime/values/text.h"
#include "runtime/window_services/window_services.h"

namespace daykit::calculator {

using runtime::FixedText;
using runtime::MakeText;

struct CalculatorState {
  double Entry = 0.0;            // >= 0 at rest; EntryToValue makes it signed for a moment
  std::int16_t Decimals = -1;    // digits after the point; -1: no point typed
  std::int16_t Digits = 0;       // digit count for the 14-digit limit
  std::int16_t Negative = 0;     // 1 when the entry is negative
  std::uint8_t ResultShown = 0;  // 1 while a result is shown: the next digit starts afresh
  std::uint8_t ErrorShown = 0;   // 1 while the display shows a word instead of a number
  double Accumulator = 0.0;      // running result of chained operators; what is returned
  double Memory = 0.0;
  std::int32_t PendingOp = 0;    // control number of the operator waiting for its operand
  std::int16_t Action = 0;       // control number of the button being handled
  std::int16_t DigitValue = -1;  // 0..9 for a digit button, else -1
  FixedText<17> Display = MakeText<17>("");   // bound to the display
  FixedText<1> MemoryFlag = MakeText<1>("");  // "M" or a blank; bound to the indicator
  FixedText<30> PasteText = MakeText<30>("");
  FixedText<30> PasteDigits = MakeText<30>("");
  double Result = 0.0;
  // The calculation tape: used by the 16-bit edition only, empty in the other.
  FixedText<25> TapeLine = MakeText<25>("");
  runtime::LineList Tape;
};

}  // namespace daykit::calculator
