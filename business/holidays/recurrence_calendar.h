// The calendar arithmetic a recurrence rule's expansion shares: floor
// division, weekdays from Monday and year lengths, on 64-bit day numbers
// and years.
#pragma once

#include <cstdint>

#include "runtime/values/day_number.h"

namespace daykit::business::recurrence_calendar {

inline std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if (a % b != 0 && (a < 0) != (b < 0)) --q;
  return q;
}

inline int MondayIndex(std::int64_t day) {
  return (runtime::WeekdayOfDayNumber(day) + 6) % 7;
}

inline int YearLength(std::int64_t year) {
  return runtime::IsLeapYear(year) ? 366 : 365;
}

}  // namespace daykit::business::recurrence_calendar
