// What a pressed button does. Dispatch acts on the button it is given; the
// other routines are its actions.
//
// Operators chain strictly left to right: 5 + 3 * 2 = gives 16. An operator
// other than "=" pressed right after a result is ignored while a binary
// operator is pending (5 + * 3 = gives 8). While a word is shown ("Error",
// "Overflow") every button but "&C", "C&E", "Cop&y" and the memory clear is
// ignored; "&C" and "C&E" bring back [0.].
//
// The engine opens no window: the clipboard is reached through a ClipboardPort,
// which the popup connects to the window services and a test to a string.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "calculator/calculator_state.h"

namespace daykit::calculator {

struct ClipboardPort {
  std::function<std::string()> read;
  std::function<void(std::string_view)> write;
};

// Acts on a pressed button; Exit does nothing here (it closes the window).
void Dispatch(CalculatorState& s, Button button, const ClipboardPort& clipboard);

// Completes the pending operation and makes `op` pending.
void ApplyOperator(CalculatorState& s, Button op);
// The four memory buttons; then ShowMemoryFlag.
void MemoryKey(CalculatorState& s, Button button);
// "M" when memory rounded to 1e-10 is not zero, else a blank.
void ShowMemoryFlag(CalculatorState& s);
void SquareRoot(CalculatorState& s);
// The whole 17-character display, trailing blanks included.
void CopyDisplay(const CalculatorState& s, const ClipboardPort& clipboard);
// The paste button: at most 30 characters of the clipboard text, from its first
// character that is not a blank, tab, carriage return or line feed; then
// PasteNumber.
void PasteFromClipboard(CalculatorState& s, std::string_view clipboard_text);
// Reads paste_text as an unsigned number: an optional leading "$", digits, at
// most one point, commas skipped anywhere; blank reads as 0. Anything else
// fails: paste_text := blank and nothing else changes.
void PasteNumber(CalculatorState& s);
// ClearEntry, accumulator 0, "=" pending, the tape emptied. Memory stays.
void ClearAll(CalculatorState& s);
// The state a call of Calculator opens on: ClearAll, an empty memory, and an
// empty paste, so that [0.] shows as a result.
void StartCalculator(CalculatorState& s);

}  // namespace daykit::calculator
