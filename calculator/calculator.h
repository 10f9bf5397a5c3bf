// The pocket-calculator popup.
#pragma once

namespace daykit::calculator {

// Opens the calculator as a modal window and runs it until the window closes.
// Returns the value of the last operator or "=" applied (0.0 when there is
// none); +0.0 for a zero, and 0.0 when that value was shown as a word
// ("Error", "Overflow") rather than as a number. The argument is not used.
// Without a window (none can be had) it returns 0.0 at once.
double Calculator(double unused);

}  // namespace daykit::calculator
