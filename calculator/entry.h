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

// Entry 0, no point, no digits, positive. ResultShown and Display unchanged.
void ResetEntry(CalculatorState& s);
// After a result: ResultShown := 0 and ResetEntry. Otherwise nothing.
void StartNewEntry(CalculatorState& s);
// Display and Digits from Entry, Decimals and Negative. The whole-number part is
// Entry rounded to nearest, so a fraction Normalise kept rounds the last digit.
// Leaves a shown word alone.
void BuildDisplay(CalculatorState& s);
// Appends DigitValue.
void EnterDigit(CalculatorState& s);
// The point button; a second point in one entry is ignored.
void EnterPoint(CalculatorState& s);
// Toggles the sign of a typed entry or of a shown result.
void ChangeSign(CalculatorState& s);
// ResetEntry, then BuildDisplay: [0.]. Also ends a shown word.
void ClearEntry(CalculatorState& s);
// Entry := the signed value the entry stands for. Decimals and Negative stay.
void EntryToValue(CalculatorState& s);
// Takes a signed value in Entry into register form, leaving the stripped text
// of its magnitude in Display. A zero becomes +0. A value without the number
// form (ShowsAsNumber) is replaced by a shown word: ErrorShown := 1.
void Normalise(CalculatorState& s);
// Removes the last typed digit (the point goes with the first digit after it);
// nothing while a result or a word is shown.
void BackSpace(CalculatorState& s);

// Shows a word in place of a number; the entry holds 0.
void ShowWord(CalculatorState& s, std::string_view word);

}  // namespace daykit::calculator
