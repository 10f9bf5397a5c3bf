#include "calculator/operations.h"

#include <optional>

#include "calculator/buttons.h"
#include "calculator/entry.h"
#include "calculator/tape.h"
#include "dates/dates.h"
#include "runtime/values/pictures.h"
#include "runtime/values/reals.h"

namespace daykit::calculator {
namespace {

constexpr std::size_t kPasteWidth = 30;

bool IsBinaryOperator(std::optional<Button> b) {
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
  return b == Button::Clear || b == Button::ClearEntry || b == Button::Copy ||
         b == Button::MemoryClear || b == Button::Exit;
}

bool IsEdgeBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

void Dispatch(CalculatorState& s, const ClipboardPort& clipboard) {
  s.DigitValue = -1;
  const std::optional<Button> button = ButtonAt(s.Action);
  if (!button || (s.ErrorShown && !ActsOnWord(*button))) return;
  switch (*button) {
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
      ApplyOperator(s);
      break;
    case Button::MemoryAdd:
    case Button::MemorySub:
    case Button::MemoryClear:
    case Button::MemoryRecall:
      MemoryKey(s);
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
      s.DigitValue = static_cast<std::int16_t>(DigitOf(*button));
      break;
  }
  if (s.DigitValue >= 0) EnterDigit(s);
}

void ApplyOperator(CalculatorState& s) {
  const std::optional<Button> pending = ButtonAt(s.PendingOp);
  if (s.ResultShown == 1 && ButtonAt(s.Action) != Button::Equals && IsBinaryOperator(pending)) {
    return;
  }
  EntryToValue(s);
  if (IsBinaryOperator(pending)) TapeOperand(s, s.Entry, OperatorSign(*pending));
  switch (pending.value_or(Button::Equals)) {
    case Button::Add:
      s.Accumulator = s.Accumulator + s.Entry;
      break;
    case Button::Subtract:
      s.Accumulator = s.Accumulator - s.Entry;
      break;
    case Button::Multiply:
      s.Accumulator = s.Accumulator * s.Entry;
      break;
    case Button::Divide:
      s.Accumulator = s.Accumulator / s.Entry;
      break;
    case Button::Power:
      s.Accumulator = runtime::Power(s.Accumulator, s.Entry);
      break;
    default:
      s.Accumulator = s.Entry;
      TapeResult(s, s.Accumulator);
      break;
  }
  s.ResultShown = 1;
  s.Entry = s.Accumulator;
  Normalise(s);
  BuildDisplay(s);
  s.PendingOp = s.Action;
}

void MemoryKey(CalculatorState& s) {
  switch (ButtonAt(s.Action).value_or(Button::Exit)) {
    case Button::MemoryAdd:
      EntryToValue(s);
      s.Memory = s.Memory + s.Entry;
      Normalise(s);
      BuildDisplay(s);
      break;
    case Button::MemorySub:
      EntryToValue(s);
      s.Memory = s.Memory - s.Entry;
      Normalise(s);
      BuildDisplay(s);
      break;
    case Button::MemoryClear:
      s.Memory = 0.0;
      break;
    case Button::MemoryRecall:
      s.Entry = s.Memory;
      s.ResultShown = 1;
      Normalise(s);
      BuildDisplay(s);
      break;
    default:
      return;
  }
  ShowMemoryFlag(s);
}

void ShowMemoryFlag(CalculatorState& s) {
  const double x = dates::RoundOff(s.Memory, 1e-10);
  Assign(s.MemoryFlag, runtime::Distinct(x, 0.0) ? "M" : " ");
}

void SquareRoot(CalculatorState& s) {
  EntryToValue(s);
  s.Entry = runtime::SQRT(s.Entry);
  Normalise(s);
  BuildDisplay(s);
  s.ResultShown = 1;
}

void CopyDisplay(const CalculatorState& s, const ClipboardPort& clipboard) {
  if (clipboard.write) clipboard.write(s.Display.view());
}

void PasteFromClipboard(CalculatorState& s, std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && IsEdgeBlank(text[first])) ++first;
  std::size_t last = text.size();
  while (last > first && IsEdgeBlank(text[last - 1])) --last;
  text = text.substr(first, last - first);
  Assign(s.PasteText, text.substr(0, kPasteWidth));
  PasteNumber(s);
}

void PasteNumber(CalculatorState& s) {
  std::string_view text = runtime::Clip(s.PasteText.view());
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
      Assign(s.PasteText, "");
      return;
    }
  }
  // Two points, or a point without a digit, are no number.
  std::optional<double> value = 0.0;
  if (points > 1 || (points == 1 && digits.size() == 1)) value.reset();
  if (value && !digits.empty()) value = runtime::ParseReal(digits);
  if (!value) {
    Assign(s.PasteText, "");
    return;
  }
  Assign(s.PasteDigits, digits);
  s.PasteText = s.PasteDigits;
  s.Entry = *value;
  s.ResultShown = 1;
  Normalise(s);
  BuildDisplay(s);
}

void ClearAll(CalculatorState& s) {
  ClearEntry(s);
  s.Accumulator = 0.0;
  s.PendingOp = ControlOf(Button::Equals);
  ClearTape(s);
}

}  // namespace daykit::calculator
