// The entry register: typing a number, building the 17-character display from
// the register, and bringing a computed value back into register form.
//
// The display always shows a point: 25 shows as [25.], 2.50 typed as [2.50].
// At most 14 digits can be typed, at most 10 of them after the point; digits
// and points beyond that are ignored.
#pragma once

#include <string_view>

#include "calculator/calculator_state.h"

namespace daykit::calculator {

// Empties the entry: zero, no point, no digits, positive. Leaves result_shown
// and the display as they are.
void ResetEntry(CalculatorState& s);
// After a result, clears result_shown and empties the entry; otherwise does
// nothing.
void StartNewEntry(CalculatorState& s);
// Writes the display and digits from the entry, its decimals and its sign. The
// whole-number part is the entry rounded to nearest (halves up), so a fraction
// Normalise kept rounds the last digit. Leaves a shown word alone.
void BuildDisplay(CalculatorState& s);
// Appends the digit in digit_value.
void EnterDigit(CalculatorState& s);
// The point button; a second point in one entry is ignored.
void EnterPoint(CalculatorState& s);
// Toggles the sign of a typed entry or of a shown result.
void ChangeSign(CalculatorState& s);
// Empties the entry and shows it: [0.]. Also ends a shown word.
void ClearEntry(CalculatorState& s);
// Replaces the entry by the signed value it stands for; its decimals and sign
// stay.
void EntryToValue(CalculatorState& s);
// Takes a signed value in entry into register form, leaving the stripped text
// of its magnitude in display. A zero becomes +0. A value without the number
// form (ShowsAsNumber) is replaced by a shown word, and error_shown is set.
void Normalise(CalculatorState& s);
// Removes the last typed digit (the point goes with the first digit after it);
// nothing while a result or a word is shown.
void BackSpace(CalculatorState& s);

// Shows a word in place of a number; the entry holds 0.
void ShowWord(CalculatorState& s, std::string_view word);

}  // namespace daykit::calculator
