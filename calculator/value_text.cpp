#include "calculator/value_text.h"

#include <cmath>
#include <cstdio>

namespace daykit::calculator {
namespace {

constexpr int kMaxDigits = 14;
// Half a unit below 10^14: the smallest magnitude that rounds to 15 digits.
constexpr double kNumberLimit = 99999999999999.5;

// Digits of the whole part of m (0 <= m < 10^14); 0 counts as one digit.
int WholeDigits(double m) {
  const double whole = std::floor(m);
  int count = 1;
  for (double bound = 10.0; count < kMaxDigits && whole >= bound; bound *= 10.0) ++count;
  return count;
}

// m with exactly `decimals` decimals, rounded to nearest. m < 10^14, so the
// text is at most 15 digits and a point: the buffer holds any such value.
std::string Fixed(double m, int decimals) {
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, m);
  return std::string(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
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
  std::string text = Fixed(m, kMaxDigits - WholeDigits(m));
  if (text.find('.') == std::string::npos) text += '.';
  while (text.back() == '0') text.pop_back();
  out.is_number = true;
  out.text = text;
  out.decimals = static_cast<int>(text.size() - text.find('.') - 1);
  out.digits = static_cast<int>(text.size()) - 1;
  out.is_zero = text.find_first_of("123456789") == std::string::npos;
  return out;
}

std::string TapeNumber(double value) {
  ValueText t = MagnitudeText(value);
  if (!t.is_number) return t.text;
  if (t.text.back() == '.') t.text.pop_back();
  return value < 0 && !t.is_zero ? "-" + t.text : t.text;
}

}  // namespace daykit::calculator
