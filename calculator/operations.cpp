/*
 * Carries out the calculator's buttons on the one CalculatorState. Dispatch sends each button to
 * its routine, and digits to EnterDigit. Operators work one step behind: ApplyOperator carries out
 * the operator stored in pending_op and then stores the new one. Routines that compute first call
 * EntryToValue to make the entry a signed value, then Normalise and BuildDisplay to bring it back
 * to register form and show it. Paste, recall and results set result_shown, so that the next digit
 * starts a new number.
 */
#include "calculator/operations.h"

#include "calculator/buttons.h"
#include "calculator/entry.h"
#include "calculator/tape.h"
#include "dates/dates.h"
#include "runtime/values/pictures.h"
#include "runtime/values/reals.h"

namespace daykit::calculator {
namespace {

constexpr std::size_t kPasteWidth = 30;

// Equals is not among them: as pending_op it means that no operator is waiting.
bool IsBinaryOperator(Button b) {
  return b == Button::Add || b == Button::Subtract || b == Button::Multiply ||
         b == Button::Divide || b == Button::Power;
}

char OperatorSign(Button b) {
  switch (b) {
    case Button::Add:
      return '+';
    case Button::Subtract:
      return '-';
    case Button::Multiply:
      return '*';
    case Button::Divide:
      return '/';
    default:
      return '^';
  }
}

// The buttons that still act while a word is shown.
bool ActsOnWord(Button b) {
  // ShowWord has set the entry to 0, so any other button would go on calculating with that zero.
  return b == Button::Clear || b == Button::ClearEntry || b == Button::Copy ||
         b == Button::MemoryClear || b == Button::Exit;
}

bool IsEdgeBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

void Dispatch(CalculatorState& s, Button button, const ClipboardPort& clipboard) {
  // Cleared first, because the test after the switch would otherwise enter the previous digit
  // again for a button that is no digit.
  s.digit_value = -1;
  if (s.error_shown && !ActsOnWord(button)) return;
  switch (button) {
    case Button::Clear:
      ClearAll(s);
      break;
    case Button::Copy:
      CopyDisplay(s, clipboard);
      break;
    case Button::Power:
    case Button::Add:
    case Button::Subtract:
    case Button::Multiply:
    case Button::Divide:
    case Button::Equals:
      ApplyOperator(s, button);
      break;
    case Button::MemoryAdd:
    case Button::MemorySub:
    case Button::MemoryClear:
    case Button::MemoryRecall:
      MemoryKey(s, button);
      break;
    case Button::ClearEntry:
      ClearEntry(s);
      break;
    case Button::Paste:
      PasteFromClipboard(s, clipboard.read ? clipboard.read() : std::string());
      break;
    case Button::Sqrt:
      SquareRoot(s);
      break;
    case Button::Point:
      EnterPoint(s);
      break;
    case Button::Negate:
      ChangeSign(s);
      break;
    case Button::BackSpace:
      BackSpace(s);
      break;
    case Button::Exit:
      break;
    default:
      s.digit_value = static_cast<std::int16_t>(DigitOf(button));
      break;
  }
  if (s.digit_value >= 0) EnterDigit(s);
}

// For 2 + 3 =, the + finds Equals pending and puts 2 in the accumulator; the = finds Add pending,
// makes it 5 and leaves Equals pending for a new chain.
void ApplyOperator(CalculatorState& s, Button op) {
  const Button pending = s.pending_op;
  // A second operator straight after the first is ignored: 2 + * 3 = gives 5. Equals does go
  // through, with the shown number as second operand, so 2 + = gives 4.
  if (s.result_shown == 1 && op != Button::Equals && IsBinaryOperator(pending)) return;
  EntryToValue(s);
  if (IsBinaryOperator(pending)) TapeOperand(s, s.entry, OperatorSign(pending));
  switch (pending) {
    case Button::Add:
      s.accumulator = s.accumulator + s.entry;
      break;
    case Button::Subtract:
      s.accumulator = s.accumulator - s.entry;
      break;
    case Button::Multiply:
      s.accumulator = s.accumulator * s.entry;
      break;
    case Button::Divide:
      s.accumulator = s.accumulator / s.entry;
      break;
    case Button::Power:
      s.accumulator = runtime::Power(s.accumulator, s.entry);
      break;
    default:
      s.accumulator = s.entry;
      TapeResult(s, s.accumulator);
      break;
  }
  s.result_shown = 1;
  s.entry = s.accumulator;
  Normalise(s);
  // Normalise leaves only the magnitude's text in the display; this adds the sign and the point,
  // and leaves a word as it is.
  BuildDisplay(s);
  s.pending_op = op;
}

void MemoryKey(CalculatorState& s, Button button) {
  switch (button) {
    case Button::MemoryAdd:
      EntryToValue(s);
      s.memory = s.memory + s.entry;
      Normalise(s);
      BuildDisplay(s);
      break;
    case Button::MemorySub:
      EntryToValue(s);
      s.memory = s.memory - s.entry;
      Normalise(s);
      BuildDisplay(s);
      break;
    case Button::MemoryClear:
      s.memory = 0.0;
      break;
    case Button::MemoryRecall:
      s.entry = s.memory;
      s.result_shown = 1;
      Normalise(s);
      BuildDisplay(s);
      break;
    default:
      return;
  }
  ShowMemoryFlag(s);
}

void ShowMemoryFlag(CalculatorState& s) {
  // Rounded for the test only, so that a remainder such as 0.1 + 0.2 - 0.3 does not light the
  // flag; memory keeps its exact value.
  const double x = dates::RoundOff(s.memory, 1e-10);
  Assign(s.memory_flag, runtime::Distinct(x, 0.0) ? "M" : " ");
}

// Works on the entry alone and leaves the accumulator and pending_op: 9 + 16, root, = gives 13.
void SquareRoot(CalculatorState& s) {
  EntryToValue(s);
  s.entry = runtime::SQRT(s.entry);
  Normalise(s);
  BuildDisplay(s);
  s.result_shown = 1;
}

void CopyDisplay(const CalculatorState& s, const ClipboardPort& clipboard) {
  if (clipboard.write) clipboard.write(s.display.view());
}

void PasteFromClipboard(CalculatorState& s, std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && IsEdgeBlank(text[first])) ++first;
  std::size_t last = text.size();
  while (last > first && IsEdgeBlank(text[last - 1])) --last;
  text = text.substr(first, last - first);
  // Cut after trimming, so that leading blanks take up none of the 30 characters.
  Assign(s.paste_text, text.substr(0, kPasteWidth));
  PasteNumber(s);
}

// Accepts digits, commas and at most one point after an optional $: "$1,234.50" becomes 1234.50.
// Any other character, a minus sign included, empties paste_text and leaves entry and display
// unchanged.
void PasteNumber(CalculatorState& s) {
  std::string_view text = runtime::Clip(s.paste_text.view());
  if (!text.empty() && text.front() == '$') {
    text.remove_prefix(1);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  std::string digits;
  int points = 0;
  for (char c : text) {
    if ((c >= '0' && c <= '9') || c == '.') {
      digits += c;
      points += c == '.';
    } else if (c != ',') {
      Assign(s.paste_text, "");
      return;
    }
  }
  // Two points, or a point without a digit, are no number.
  std::optional<double> value = 0.0;
  if (points > 1 || (points == 1 && digits.size() == 1)) value.reset();
  // Without digits the value stays 0.0, so empty text pastes a zero; StartCalculator relies on
  // this.
  if (value && !digits.empty()) value = runtime::ParseReal(digits);
  if (!value) {
    Assign(s.paste_text, "");
    return;
  }
  Assign(s.paste_digits, digits);
  s.paste_text = s.paste_digits;
  s.entry = *value;
  s.result_shown = 1;
  Normalise(s);
  BuildDisplay(s);
}

void ClearAll(CalculatorState& s) {
  ClearEntry(s);
  s.accumulator = 0.0;
  // With Equals pending, the next operator takes its operand as the start of a chain. Memory is
  // kept.
  s.pending_op = Button::Equals;
  ClearTape(s);
}

void StartCalculator(CalculatorState& s) {
  ClearAll(s);
  s.memory = 0.0;
  Assign(s.paste_text, "");
  PasteNumber(s);
}

}  // namespace daykit::calculator
