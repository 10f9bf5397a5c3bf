// The 16-bit edition's calculation tape: one line per operand, and a rule and
// the result when a chain is carried on after "=". Numbers are written in the
// display's form, so a line never needs cutting. In the 32-bit edition the
// routines do nothing.
#pragma once

#include "calculator/calculator_state.h"

namespace daykit::calculator {

// "3+", "-2.5*", "0.5^": the operand and the pending operator's sign.
void TapeOperand(CalculatorState& s, double operand, char op);
// "----------" then "= 8".
void TapeResult(CalculatorState& s, double result);
void ClearTape(CalculatorState& s);

}  // namespace daykit::calculator
