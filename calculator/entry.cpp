#include "calculator/entry.h"

#include <cmath>
#include <string>

#include "calculator/value_text.h"
#include "runtime/values/pictures.h"
#include "runtime/values/reals.h"

namespace daykit::calculator {
namespace {

constexpr double kEntryLimit = 1e14;  // 14 digits
// The product of a value and a power of ten is off its exact value by at most
// one rounding, so a step or two brings it back to the shown digits.
constexpr int kNudgeSteps = 4;

// The digits of a text, as a whole number; at most 14 of them, so exact.
double DigitsValue(std::string_view text) {
  double value = 0.0;
  for (char c : text) {
    if (c >= '0' && c <= '9') value = value * 10.0 + (c - '0');
  }
  return value;
}

}  // namespace

void ResetEntry(CalculatorState& s) {
  s.entry = 0.0;
  s.decimals = -1;
  s.digits = 0;
  s.negative = 0;
}

void StartNewEntry(CalculatorState& s) {
  if (s.result_shown != 1) return;
  s.result_shown = 0;
  ResetEntry(s);
}

void ShowWord(CalculatorState& s, std::string_view word) {
  s.error_shown = 1;
  s.entry = 0.0;
  s.decimals = 0;
  s.digits = 0;
  s.negative = 0;
  Assign(s.display, word);
}

void BuildDisplay(CalculatorState& s) {
  if (s.error_shown) return;
  const double whole = std::round(s.entry);
  if (!(whole >= 0.0 && whole < kEntryLimit)) {
    // Not reachable from the buttons; keeps a damaged register from showing digits.
    ShowWord(s, std::isfinite(whole) ? kOverflowWord : kErrorWord);
    return;
  }
  std::string text(runtime::Clip(runtime::LeftJustify(runtime::FormatP14(whole).view())));
  s.digits = static_cast<std::int16_t>(text.size());
  if (s.digits < s.decimals) {
    text.insert(0, static_cast<std::size_t>(s.decimals - s.digits), '0');
    s.digits = s.decimals;
  }
  if (s.decimals <= 0) {
    text += '.';
  } else {
    text.insert(text.size() - static_cast<std::size_t>(s.decimals), 1, '.');
  }
  if (text.front() == '.') text.insert(0, 1, '0');
  if (s.negative == 1) text.insert(0, 1, '-');
  Assign(s.display, text);
}

void EnterDigit(CalculatorState& s) {
  StartNewEntry(s);
  if (s.decimals > 9 || s.digits > 13) return;
  s.entry = s.entry * 10.0 + s.digit_value;
  if (s.decimals >= 0) ++s.decimals;
  BuildDisplay(s);
}

void EnterPoint(CalculatorState& s) {
  StartNewEntry(s);
  if (s.decimals < 0) {
    s.decimals = 0;
    BuildDisplay(s);
  }
}

void ChangeSign(CalculatorState& s) {
  s.negative = s.negative == 0 ? 1 : 0;
  BuildDisplay(s);
}

void ClearEntry(CalculatorState& s) {
  s.error_shown = 0;
  ResetEntry(s);
  BuildDisplay(s);
}

void EntryToValue(CalculatorState& s) {
  if (s.decimals > 0) s.entry = s.entry / runtime::TenToThe(s.decimals);
  if (s.negative == 1) s.entry = s.entry * -1.0;
}

void Normalise(CalculatorState& s) {
  const double value = s.entry;
  const ValueText t = MagnitudeText(value);
  if (!t.is_number) {
    ShowWord(s, t.text);
    return;
  }
  Assign(s.display, t.text);
  s.decimals = static_cast<std::int16_t>(t.decimals);
  s.digits = static_cast<std::int16_t>(t.digits);
  if (t.is_zero) {
    s.negative = 0;
    s.entry = 0.0;
    return;
  }
  s.negative = value < 0 ? 1 : 0;
  // The digits not shown stay in entry as a fraction. The product's own
  // rounding can carry that fraction across a half, so that BuildDisplay would
  // round to other digits than those shown: then entry moves the last bit or
  // two back towards them and keeps its fraction.
  const double shown = DigitsValue(t.text);
  s.entry = std::fabs(value) * runtime::TenToThe(t.decimals);
  for (int step = 0; step < kNudgeSteps && std::round(s.entry) != shown; ++step) {
    s.entry = std::nextafter(s.entry, shown);
  }
  if (std::round(s.entry) != shown) s.entry = shown;
}

void BackSpace(CalculatorState& s) {
  if (s.result_shown == 1 || s.error_shown) return;
  s.entry = runtime::INT(std::round(s.entry) / 10.0);
  if (s.decimals >= 0) --s.decimals;
  BuildDisplay(s);
}

}  // namespace daykit::calculator
