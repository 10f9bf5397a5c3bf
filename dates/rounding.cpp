// Rounding to a unit, and HHMM clock times to hours and hundredths.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "dates/dates.h"
#include "dates/decimal_multiple.h"

namespace daykit::dates {
namespace {

constexpr double kTwoTo50 = 0x1p50;
constexpr double kTwoTo52 = 0x1p52;

}  // namespace

// RoundOff: value / unit is first taken in doubles: it differs from the quotient of the
// two decimals by a few parts in 2^53, so unless it lies that close to a half
// its rounding is the decimal one. A unit of up to four decimals is then
// found as M ten-thousandths: M / 10^4, two exact doubles, reads back as the
// unit, and below 2^52 ten-thousandths only one such M lies within the unit's
// half ulp, so it is the unit's shortest text. The multiple in ten-
// thousandths, exact below 2^53, divided by 10^4 is then the nearest double.
// Everything else takes the exact decimal path: near halves, large quotients,
// longer units, non-finite arguments.
namespace {

// Whether m / 10^4 reads back as magnitude. With a fused multiply-add the
// residual of magnitude x 10^4 - m comes in one step, rounded once, and is
// held against half of 10^4 ulps of the magnitude (a margin of 2^-40 leaves
// the edge to the exact path); without, the quotient of two exact doubles
// tells.
template <bool kFused>
[[gnu::always_inline]] inline bool ReadsBack(double magnitude, double m) {
  if constexpr (kFused) {
    std::uint64_t bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    bits = (bits & 0x7ff0000000000000) - (std::uint64_t{52} << 52);  // the ulp, from 2^-970 up
    double ulp;
    std::memcpy(&ulp, &bits, sizeof ulp);
    return std::fabs(__builtin_fma(magnitude, 1e4, -m)) < ulp * (5000 * (1 - 0x1p-40));
  } else {
    return m / 1e4 == magnitude;
  }
}

template <bool kFused>
[[gnu::always_inline]] inline double RoundOffWith(double value, double unit) {
  if (unit == 0.0) return 0.0;  // -0.0 too
  const double magnitude = std::fabs(unit);
  const double q = value / magnitude;
  const double k = (q + 0x1.8p52) - 0x1.8p52;
  const double ten_thousandths = magnitude * 1e4;
  const double m = (ten_thousandths + kTwoTo52) - kTwoTo52;
  const double scaled = k * m;
  // |q - k| + |q| x 2^-50 below a half, in one fused step where there is one.
  const bool clear_of_half = (kFused ? __builtin_fma(std::fabs(q), 0x1p-50, std::fabs(q - k))
                                     : std::fabs(q - k) + std::fabs(q) * 0x1p-50) < 0.5;
  if ((std::fabs(q) < kTwoTo50) & (ten_thousandths < kTwoTo52) & clear_of_half &
      ReadsBack<kFused>(magnitude, m) & (std::fabs(scaled) < 0x1p53)) {
    return scaled / 1e4 + 0.0;
  }
  return RoundOffExactly(value, unit);
}

double RoundOffPlain(double value, double unit) noexcept {
  return RoundOffWith<false>(value, unit);
}

#if defined(__x86_64__) && defined(__ELF__)
[[gnu::target("fma")]] double RoundOffFused(double value, double unit) noexcept {
  return RoundOffWith<true>(value, unit);
}

// Chosen once, when the library is bound: the processor's own answer, not a
// setting.
extern "C" __attribute__((no_sanitize("address", "thread", "undefined"))) decltype(&RoundOffPlain)
ResolveRoundOff() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("fma") ? RoundOffFused : RoundOffPlain;
}
#endif

}  // namespace

#if defined(__x86_64__) && defined(__ELF__)
double RoundOff(double value, double unit) noexcept __attribute__((ifunc("ResolveRoundOff")));
#else
double RoundOff(double value, double unit) noexcept {
  return RoundOffPlain(value, unit);
}
#endif

// Hours * 100 plus the last two digits m, as minutes, in hundredths of an
// hour: 5m/3 rounded to the nearest, which is (10|m| + 3) / 6 with the sign of
// m (a third or two thirds are left over, never a half). Inside the domain
// (0 to 9999, minutes 00 to 59) this is what the number pictures give; outside
// it is the same rule, wrapped modulo 2^32 like every long result.
std::int32_t ConvHours(std::int32_t hhmm) noexcept {
  const std::int64_t hours = hhmm / 100;
  const std::int64_t minutes = hhmm % 100;  // -99 .. 99, the sign of hhmm
  const std::int64_t magnitude = (10 * (minutes < 0 ? -minutes : minutes) + 3) / 6;
  const std::int64_t result = hours * 100 + (minutes < 0 ? -magnitude : magnitude);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(result)));
}

}  // namespace daykit::dates
