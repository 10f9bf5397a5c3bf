// Rounding to a unit, and HHMM clock times to hours and hundredths.
#include <cmath>
#include <cstdint>

#include "dates/dates.h"

namespace daykit::dates {
namespace {

constexpr double kTwoTo52 = 4503599627370496.0;  // from here on every double is whole

// std::round for |x| < 2^52: halves away from zero, in any rounding mode (the
// truncation, the fraction and the step are all exact).
std::int64_t RoundedWhole(double x) {
  const auto whole = static_cast<std::int64_t>(x);
  const double fraction = x - static_cast<double>(whole);
  return whole + (fraction >= 0.5) - (fraction <= -0.5);
}

}  // namespace

double RoundOff(double value, double unit) {
  if (unit == 0.0) return 0.0;  // -0.0 too; a NaN unit goes on
  // Both quotients first, so that the two divisions overlap.
  const double q = value / unit;
  const double magnitude = std::fabs(unit);
  const double inverse = 1.0 / magnitude;
  // Infinite, NaN or already whole: nothing to round.
  if (!(std::fabs(q) < kTwoTo52)) return value;
  const std::int64_t whole = RoundedWhole(q);
  if (whole == 0) return 0.0;  // +0.0, also for -0.3 or an infinite unit
  const auto r = static_cast<double>(whole);
  // Where the unit is 1/n for a whole n, r / n is the correctly rounded
  // multiple (0.57 rather than 57 * 0.01 = 0.5700000000000001). n is 1 / |unit|
  // rounded; from 2^52 on it is whole already.
  const double n = inverse < kTwoTo52 ? static_cast<double>(RoundedWhole(inverse)) : inverse;
  if (n >= 1.0 && std::fabs(n * magnitude - 1.0) < 1e-15) {
    return std::copysign(std::fabs(r) / n, value);
  }
  return r * unit;
}

// Hours * 100 plus the last two digits m, as minutes, in hundredths of an
// hour: 5m/3 rounded to the nearest, which is (10|m| + 3) / 6 with the sign of
// m (a third or two thirds are left over, never a half). Inside the domain
// (0 to 9999, minutes 00 to 59) this is what the number pictures give; outside
// it is the same rule, wrapped modulo 2^32 like every long result.
std::int32_t ConvHours(std::int32_t hhmm) {
  const std::int64_t hours = hhmm / 100;
  const std::int64_t minutes = hhmm % 100;  // -99 .. 99, the sign of hhmm
  const std::int64_t magnitude = (10 * (minutes < 0 ? -minutes : minutes) + 3) / 6;
  const std::int64_t result = hours * 100 + (minutes < 0 ? -magnitude : magnitude);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(result)));
}

}  // namespace daykit::dates
