// Rounding to a unit, and HHMM clock times to hours and hundredths.
#include <cmath>

#include "dates/dates.h"
#include "runtime/pictures.h"
#include "runtime/reals.h"

namespace daykit::dates {
namespace {

constexpr double kTwoTo52 = 4503599627370496.0;  // from here on every double is whole

}  // namespace

double RoundOff(double value, double unit) {
  if (!runtime::Distinct(unit, 0.0)) return 0.0;
  const double q = value / unit;
  // Infinite, NaN or already whole: nothing to round.
  if (!(std::fabs(q) < kTwoTo52)) return value;
  const double r = std::round(q);  // halves away from zero, exactly
  if (r == 0.0) return 0.0;        // +0.0, also for -0.3 or an infinite unit
  // Where the unit is 1/n for a whole n, r / n is the correctly rounded
  // multiple (0.57 rather than 57 * 0.01 = 0.5700000000000001).
  const double magnitude = std::fabs(unit);
  const double n = std::round(1.0 / magnitude);
  if (n >= 1.0 && std::fabs(n * magnitude - 1.0) < 1e-15) {
    return std::copysign(std::fabs(r) / n, value);
  }
  return r * unit;
}

std::int32_t ConvHours(std::int32_t hhmm) {
  if (hhmm >= 0 && hhmm <= 9999 && hhmm % 100 <= 59) {
    runtime::FixedText<4> t = runtime::FormatN04(hhmm);
    if (t.chars[2] != '0' || t.chars[3] != '0') {
      const double minutes = runtime::TextToReal(std::string_view(t.chars + 2, 2));
      const double f = minutes / 60 * 100;
      const runtime::FixedText<2> m = runtime::FormatN02(f);
      t.chars[2] = m.chars[0];
      t.chars[3] = m.chars[1];
    }
    return static_cast<std::int32_t>(runtime::TextToWhole(t.view()));
  }
  // Outside the domain the same rule in plain arithmetic: hours * 100 plus the
  // last two digits (with the input's sign) as hundredths of an hour, wrapped
  // modulo 2^32 like every long result.
  const std::int64_t hours = hhmm / 100;
  const std::int64_t minutes = hhmm % 100;
  const auto hundredths =
      static_cast<std::int64_t>(std::round(static_cast<double>(minutes) / 60 * 100));
  const std::int64_t result = hours * 100 + hundredths;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(result)));
}

}  // namespace daykit::dates
