/*
 * Computes comparison results by straightforward means. The date functions turn a serial into the
 * date library's day count by adding kEpoch, and back by subtracting it; the working-day loop and
 * the roundings use plain arithmetic. The noinline attribute keeps each one a real call.
 */
#include "bench/references.h"

#include <cmath>

namespace daykit::bench {
namespace {

// Serial 0 is 28 December 1800.
constexpr date::sys_days kEpoch{date::year{1800} / 12 / 28};

date::sys_days Day(DateSerial serial) {
  return kEpoch + date::days{serial};
}
DateSerial Serial(date::sys_days day) {
  return static_cast<DateSerial>((day - kEpoch).count());
}

}  // namespace

[[gnu::noinline]] unsigned RefWeekday(DateSerial serial) {
  return date::weekday{Day(serial)}.c_encoding();
}

[[gnu::noinline]] date::year_month_day RefDaysToCivil(DateSerial serial) {
  return date::year_month_day{Day(serial)};
}

[[gnu::noinline]] DateSerial RefCivilToDays(date::year_month_day civil) {
  return Serial(date::sys_days{civil});
}

[[gnu::noinline]] std::int32_t RefDayOfYear(DateSerial serial) {
  const date::year_month_day civil{Day(serial)};
  // The + 1 makes 1 January day 1: serial 4, 1 January 1801, gives 4 - 4 + 1.
  return serial - Serial(date::sys_days{civil.year() / 1 / 1}) + 1;
}

// The bounds keep the start's day of the month; a day the month lacks runs
// into the next month, as the day count of a 31 April is 1 May's.
[[gnu::noinline]] std::uint8_t RefQuarter(DateSerial serial, DateSerial start) {
  if (serial < start) return 99;
  const date::year_month_day first{Day(start)};
  const date::year_month month{first.year() / first.month()};
  for (int k = 1; k <= 4; ++k) {
    // A start of 15 November 2020 gives bounds on 15 February, May, August and November 2021; from
    // the last one on, the result is 99.
    const date::year_month next = month + date::months{3 * k};
    const date::sys_days bound = date::sys_days{next / 1} + date::days{unsigned(first.day()) - 1};
    if (Day(serial) < bound) return static_cast<std::uint8_t>(k);
  }
  return 99;
}

[[gnu::noinline]] std::int16_t RefWorkDaysLoop(DateSerial first, DateSerial last) {
  std::int16_t count = 0;
  // The 64-bit counter can step past last even when last is the largest int32_t.
  for (std::int64_t day = first; day <= last; ++day) {
    // C++ remainders take the dividend's sign: -1 % 7 is -1, which becomes 6.
    const std::int64_t weekday = ((day % 7) + 7) % 7;
    if (weekday >= 2) count = static_cast<std::int16_t>(count + 1);
  }
  return count;
}

[[gnu::noinline]] double RefRoundHalfAway(double value, double unit) {
  if (unit == 0.0) return 0.0;
  const double q = value / unit;
  // Halves move away from zero: 2.5 becomes 3 and -2.5 becomes -3.
  const double r = q < 0 ? std::trunc(q - 0.5) : std::trunc(q + 0.5);
  return r * unit;
}

[[gnu::noinline]] double RefRoundStd(double value, double unit) {
  return std::round(value / unit) * unit;
}

}  // namespace daykit::bench
