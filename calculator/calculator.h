// The pocket-calculator popup.
#pragma once

namespace daykit::calculator {

// Opens the calculator as a modal window and runs it until the window closes.
// Returns the value of the last operator or "=" applied (0.0 when there is
// none), with the digits the display cut off; +0.0 when that value shows as
// zero ([0.] after 1 - .9 - .1 =), and 0.0 when it was shown as a word
// ("Error", "Overflow") rather than as a number. The argument is not used.
// Without a window (none can be had) it returns 0.0 at once.
double Calculator(double unused);

}  // namespace daykit::calculator
