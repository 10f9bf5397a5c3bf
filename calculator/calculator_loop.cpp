// Placeholder until the calculator popup lands: no window, the defined result.
#include "calculator/calculator.h"

namespace daykit::calculator {

double Calculator(double) { return 0.0; }

}  // namespace daykit::calculator
