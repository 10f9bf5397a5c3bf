// The calculator's display rule worked out apart from the library's number
// conversions: the double's exact value is expanded digit by digit from its
// binary form (mantissa times 2 or 5 per power), then cut to 14 digit
// characters (a "0" before the point of a value below 1 counted) with halves
// rounded up, and its trailing zeros dropped.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace daykit::calculator::testkit {

// Decimal digits, most significant first.
inline void MultiplyDigits(std::vector<int>& digits, int factor) {
  int carry = 0;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    const int x = *it * factor + carry;
    *it = x % 10;
    carry = x / 10;
  }
  for (; carry > 0; carry /= 10) digits.insert(digits.begin(), carry % 10);
}

// The display text of 0 <= m < 99999999999999.5: "12345678901235.", "0.5".
inline std::string ExactDisplay(double m) {
  // Below half a unit of the 13th decimal every shown digit is 0.
  if (m < 0.5e-13) return "0.";
  int exponent = 0;
  const double fraction = std::frexp(m, &exponent);
  std::uint64_t mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  std::vector<int> digits;
  for (; mantissa > 0; mantissa /= 10)
    digits.insert(digits.begin(), static_cast<int>(mantissa % 10));
  std::size_t scale = 0;  // digits after the point
  for (int e = exponent - 53; e > 0; --e) MultiplyDigits(digits, 2);
  for (int e = exponent - 53; e < 0; ++e, ++scale) MultiplyDigits(digits, 5);
  if (digits.size() <= scale) digits.insert(digits.begin(), scale + 1 - digits.size(), 0);
  std::size_t whole = digits.size() - scale;
  while (whole > 1 && digits.front() == 0) digits.erase(digits.begin()), --whole;

  const std::size_t keep = whole + (whole < 14 ? 14 - whole : 0);
  const bool round_up = keep < digits.size() && digits[keep] >= 5;
  digits.resize(keep, 0);
  for (std::size_t i = keep; round_up && i-- > 0;) {
    if (++digits[i] < 10) break;
    digits[i] = 0;
    if (i == 0) digits.insert(digits.begin(), 1), ++whole;
  }
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i == whole) text += '.';
    text += static_cast<char>('0' + digits[i]);
  }
  if (whole == digits.size()) text += '.';
  while (text.back() == '0') text.pop_back();
  return text;
}

}  // namespace daykit::calculator::testkit
