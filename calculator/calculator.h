// The pocket-calculator popup.
#pragma once

namespace daykit::calculator {

// Opens the calculator; returns the last computed result (0.0 when there is
// none). The argument is not used.
double Calculator(double unused);

}  // namespace daykit::calculator
