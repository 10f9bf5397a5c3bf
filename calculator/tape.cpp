/*
 * Formats operands and results as tape lines and appends them to the tape in the state, passing
 * each through tape_line. The edition is tested at compile time.
 */
#include "calculator/tape.h"

#include <string>

#include "calculator/value_text.h"
#include "runtime/edition.h"

namespace daykit::calculator {
namespace {

// Only the 16-bit edition keeps a tape.
[[maybe_unused]] void AppendTapeLine(CalculatorState& s, const std::string& text) {
  Assign(s.tape_line, text);
  runtime::AppendLine(s.tape, s.tape_line);
}

}  // namespace

void TapeOperand(CalculatorState& s, double operand, char op) {
  // TapeNumber returns a string, so adding op appends the character: 100 and '+' give "100+".
  if constexpr (kEdition16) AppendTapeLine(s, TapeNumber(operand) + op);
}

void TapeResult(CalculatorState& s, double result) {
  if constexpr (kEdition16) {
    AppendTapeLine(s, "----------");
    AppendTapeLine(s, "= " + TapeNumber(result));
  }
}

void ClearTape(CalculatorState& s) {
  if constexpr (kEdition16) runtime::ClearLines(s.tape);
}

}  // namespace daykit::calculator
