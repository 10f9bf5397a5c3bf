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
  s.Entry = 0.0;
  s.Decimals = -1;
  s.Digits = 0;
  s.Negative = 0;
}

void StartNewEntry(CalculatorState& s) {
  if (s.ResultShown != 1) return;
  s.ResultShown = 0;
  ResetEntry(s);
}

void ShowWord(CalculatorState& s, std::string_view word) {
  s.ErrorShown = 1;
  s.Entry = 0.0;
  s.Decimals = 0;
  s.Digits = 0;
  s.Negative = 0;
  Assign(s.Display, word);
}

void BuildDisplay(CalculatorState& s) {
  if (s.ErrorShown) return;
  const double whole = std::round(s.Entry);
  if (!(whole >= 0.0 && whole < kEntryLimit)) {
    // Not reachable from the buttons; keeps a damaged register from showing digits.
    ShowWord(s, std::isfinite(whole) ? kOverflowWord : kErrorWord);
    return;
  }
  std::string text(runtime::Clip(runtime::LeftJustify(runtime::FormatP14(whole).view())));
  s.Digits = static_cast<std::int16_t>(text.size());
  if (s.Digits < s.Decimals) {
    text.insert(0, static_cast<std::size_t>(s.Decimals - s.Digits), '0');
    s.Digits = s.Decimals;
  }
  if (s.Decimals <= 0) {
    text += '.';
  } else {
    text.insert(text.size() - static_cast<std::size_t>(s.Decimals), 1, '.');
  }
  if (text.front() == '.') text.insert(0, 1, '0');
  if (s.Negative == 1) text.insert(0, 1, '-');
  Assign(s.Display, text);
}

void EnterDigit(CalculatorState& s) {
  StartNewEntry(s);
  if (s.Decimals > 9 || s.Digits > 13) return;
  s.Entry = s.Entry * 10.0 + s.DigitValue;
  if (s.Decimals >= 0) ++s.Decimals;
  BuildDisplay(s);
}

void EnterPoint(CalculatorState& s) {
  StartNewEntry(s);
  if (s.Decimals < 0) {
    s.Decimals = 0;
    BuildDisplay(s);
  }
}

void ChangeSign(CalculatorState& s) {
  s.Negative = s.Negative == 0 ? 1 : 0;
  BuildDisplay(s);
}

void ClearEntry(CalculatorState& s) {
  s.ErrorShown = 0;
  ResetEntry(s);
  BuildDisplay(s);
}

void EntryToValue(CalculatorState& s) {
  if (s.Decimals > 0) s.Entry = s.Entry / runtime::TenToThe(s.Decimals);
  if (s.Negative == 1) s.Entry = s.Entry * -1.0;
}

void Normalise(CalculatorState& s) {
  const double value = s.Entry;
  const ValueText t = MagnitudeText(value);
  if (!t.is_number) {
    ShowWord(s, t.text);
    return;
  }
  Assign(s.Display, t.text);
  s.Decimals = static_cast<std::int16_t>(t.decimals);
  s.Digits = static_cast<std::int16_t>(t.digits);
  if (t.is_zero) {
    s.Negative = 0;
    s.Entry = 0.0;
    return;
  }
  s.Negative = value < 0 ? 1 : 0;
  // The digits not shown stay in Entry as a fraction. The product's own
  // rounding can carry that fraction across a half, so that BuildDisplay would
  // round to other digits than those shown: then Entry moves the last bit or
  // two back towards them and keeps its fraction.
  const double shown = DigitsValue(t.text);
  s.Entry = std::fabs(value) * runtime::TenToThe(t.decimals);
  for (int step = 0; step < kNudgeSteps && std::round(s.Entry) != shown; ++step) {
    s.Entry = std::nextafter(s.Entry, shown);
  }
  if (std::round(s.Entry) != shown) s.Entry = shown;
}

void BackSpace(CalculatorState& s) {
  if (s.ResultShown == 1 || s.ErrorShown) return;
  s.Entry = runtime::INT(std::round(s.Entry) / 10.0);
  if (s.Decimals >= 0) --s.Decimals;
  BuildDisplay(s);
}

}  // namespace daykit::calculator
