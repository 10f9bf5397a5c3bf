#include "calculator/value_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace daykit::calculator {
namespace {

constexpr int kMaxDigits = 14;
// Half a unit below 10^14: the smallest magnitude that rounds to 15 digits.
constexpr double kNumberLimit = 99999999999999.5;
// Every double has a finite binary fraction, so this many decimals write it
// exactly: the smallest subnormal, 2^-1074, has 1074 of them.
constexpr int kExactDecimals = 1074;

// The exact decimal expansion of 0 <= m < 10^14, in plain notation.
std::string ExactText(double m) {
  char buffer[kMaxDigits + 2 + kExactDecimals];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, m, std::chars_format::fixed, kExactDecimals);
  if (error != std::errc()) return "0.";  // not reached: the buffer holds any such m
  return std::string(buffer, end);
}

// Adds one unit in the last place of a text of digits and one point; a carry
// out of the first digit puts a "1" in front.
void RoundUpLastDigit(std::string& text) {
  for (std::size_t i = text.size(); i-- > 0;) {
    if (text[i] == '.') continue;
    if (text[i] != '9') {
      ++text[i];
      return;
    }
    text[i] = '0';
  }
  text.insert(0, 1, '1');
}

// m with as many decimals as 14 digit characters allow (a leading "0" counted),
// the cut made on m's exact value with halves rounded up: the display rounds
// like the pictures, not to even.
std::string ShownDigits(double m) {
  std::string text = ExactText(m);
  const std::size_t point = text.find('.');
  const std::size_t whole = point;  // "0" before the point of m < 1 is a digit
  const std::size_t decimals = whole < kMaxDigits ? kMaxDigits - whole : 0;
  const std::size_t keep = point + 1 + decimals;
  const bool round_up = keep < text.size() && text[keep] >= '5';
  text.resize(keep);
  if (round_up) RoundUpLastDigit(text);
  return text;
}

}  // namespace

bool ShowsAsNumber(double value) {
  return std::fabs(value) < kNumberLimit;
}

ValueText MagnitudeText(double value) {
  ValueText out;
  const double m = std::fabs(value);
  if (!ShowsAsNumber(value)) {
    out.text = std::isfinite(m) ? kOverflowWord : kErrorWord;
    return out;
  }
  // A rounding carry (9.99999999999999 to 10.0000000000000) can make a
  // fifteenth digit, but only ever as a power of ten: its zeros are stripped
  // below, so it is never shown.
  std::string text = ShownDigits(m);
  while (text.back() == '0') text.pop_back();
  out.is_number = true;
  out.text = text;
  out.decimals = static_cast<int>(text.size() - text.find('.') - 1);
  out.digits = static_cast<int>(text.size()) - 1;
  out.is_zero = text.find_first_of("123456789") == std::string::npos;
  return out;
}

bool ShowsAsZero(double value) {
  return MagnitudeText(value).is_zero;
}

std::string TapeNumber(double value) {
  ValueText t = MagnitudeText(value);
  if (!t.is_number) return t.text;
  if (t.text.back() == '.') t.text.pop_back();
  return value < 0 && !t.is_zero ? "-" + t.text : t.text;
}

}  // namespace daykit::calculator
