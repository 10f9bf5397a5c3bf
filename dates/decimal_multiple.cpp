// Exact decimal rounding to a unit. A finite double is read as its shortest
// round-trip text, d1.d2...dn x 10^e, that is a whole mantissa of at most 17
// digits and an exponent. With value = Mv x 10^Ev and unit = Mu x 10^Eu the
// multiple is found with whole numbers only, and the one rounding to a double
// is the correctly rounded conversion of its decimal text.
#include "dates/decimal_multiple.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace daykit::dates {
namespace {

// A positive decimal: mantissa x 10^exponent, mantissa below 10^17.
struct Decimal {
  std::uint64_t mantissa;
  int exponent;
};

Decimal ShortestDecimal(double magnitude) {
  char text[32];
  const auto written =
      std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific);
  Decimal d{0, 0};
  int digits = 0;
  const char* p = text;
  for (; p != written.ptr && *p != 'e'; ++p) {
    if (*p == '.') continue;
    d.mantissa = d.mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
    ++digits;
  }
  int exponent = 0;
  if (p != written.ptr) std::from_chars(p + 1 + (p[1] == '+'), written.ptr, exponent);
  d.exponent = exponent - (digits - 1);
  return d;
}

// (m x 10^n) mod divisor, for divisor below 10^17: every step stays below 2^64.
std::uint64_t ScaledRemainder(std::uint64_t m, int n, std::uint64_t divisor) {
  std::uint64_t r = m % divisor;
  for (int i = 0; i < n; ++i) r = r * 10 % divisor;
  return r;
}

char* WriteDigits(char* out, std::uint64_t x) {
  return std::to_chars(out, out + 20, x).ptr;
}

// Adds (or takes off) x from the decimal digits [begin, end); the number
// stays non-negative, so a borrow never runs past the first digit.
void AddToDigits(char* begin, char* end, std::uint64_t x, bool subtract) {
  int carry = 0;
  for (char* p = end; p != begin && (x != 0 || carry != 0);) {
    --p;
    int digit = *p - '0';
    const int change = static_cast<int>(x % 10) + carry;
    x /= 10;
    digit += subtract ? -change : change;
    carry = subtract ? (digit < 0) : (digit > 9);
    digit += subtract ? (digit < 0) * 10 : -(digit > 9) * 10;
    *p = static_cast<char>('0' + digit);
  }
}

// The double nearest to digits x 10^exponent, +-infinity past the doubles.
double FromText(char* begin, char* end, int exponent, bool negative) {
  *end++ = 'e';
  end = std::to_chars(end, end + 12, exponent).ptr;
  double result = 0.0;
  if (std::from_chars(begin, end, result).ec == std::errc::result_out_of_range) {
    result = std::numeric_limits<double>::infinity();  // a multiple is never below the unit
  }
  return negative ? -result : result;
}

// The double nearest to the multiple of the decimal of magnitude (finite,
// nonzero) nearest to the decimal of value (finite).
double NearestDecimalMultiple(double value, double magnitude) {
  if (value == 0.0) return 0.0;
  const bool negative = std::signbit(value);
  const Decimal v = ShortestDecimal(std::fabs(value));
  const Decimal u = ShortestDecimal(magnitude);
  // A leading digit for a carry, a mantissa of 17 digits, up to 650 zeros
  // and an exponent.
  char text[720];
  char* end = text;
  if (v.exponent >= u.exponent) {
    // value / unit = Mv x 10^d / Mu. The multiple is Mv x 10^d less the
    // remainder, plus Mu when the remainder is half of Mu or more.
    const int d = v.exponent - u.exponent;
    const std::uint64_t rem = ScaledRemainder(v.mantissa, d, u.mantissa);
    const bool up = 2 * rem >= u.mantissa;
    *end++ = '0';
    end = WriteDigits(end, v.mantissa);
    for (int i = 0; i < d; ++i) *end++ = '0';
    AddToDigits(text, end, up ? u.mantissa - rem : rem, !up);
  } else {
    // value / unit = Mv / (Mu x 10^d), below a half once Mu x 10^d passes 2 x Mv.
    const int d = u.exponent - v.exponent;
    std::uint64_t divisor = u.mantissa;
    for (int i = 0; i < d; ++i) {
      if (divisor > v.mantissa) return 0.0;
      divisor *= 10;
    }
    std::uint64_t whole = v.mantissa / divisor;
    const std::uint64_t rem = v.mantissa % divisor;
    if (rem >= divisor - rem) ++whole;
    end = WriteDigits(end, whole * u.mantissa);
  }
  const char* first = text;
  while (first != end && *first == '0') ++first;
  if (first == end) return 0.0;
  return FromText(text, end, u.exponent, negative);
}

}  // namespace

double RoundOffExactly(double value, double unit) noexcept {
  if (unit == 0.0) return 0.0;
  if (!std::isfinite(value) || std::isnan(unit)) return value;
  if (std::isinf(unit)) return 0.0;
  return NearestDecimalMultiple(value, std::fabs(unit));
}

}  // namespace daykit::dates
