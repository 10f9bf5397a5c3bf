// Test-only references for the date functions, built on Howard Hinnant's date
// library and nothing of the code under test.
#pragma once

#include <date/date.h>

#include <cstdint>

namespace daykit::testing {

// Serial 0 is 28 December 1800.
inline const date::sys_days kOrigin = date::sys_days{date::year{1800} / 12 / 28};

inline std::int32_t SerialOf(int year, unsigned month, unsigned day) {
  return static_cast<std::int32_t>(
      (date::sys_days{date::year{year} / month / day} - kOrigin).count());
}

inline date::sys_days DayOf(std::int64_t serial) {
  return kOrigin + date::days{static_cast<int>(serial)};
}

// 0 Sunday .. 6 Saturday.
inline int WeekdayOf(std::int64_t serial) {
  return static_cast<int>(
      date::weekday{kOrigin + date::days{static_cast<int>(((serial % 7) + 7) % 7)}}.c_encoding());
}

// A serial of any size reduced by whole 400-year cycles (146097 days, a
// multiple of 7) into the reference's range, with the years it moved.
struct Reduced {
  std::int64_t serial;
  std::int64_t years;
};
inline Reduced Reduce(std::int64_t serial) {
  const std::int64_t cycles = serial >= 0 ? serial / 146097 : (serial - 146096) / 146097;
  return {serial - cycles * 146097, 400 * cycles};
}

}  // namespace daykit::testing
