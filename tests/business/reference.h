// A business-day reference that walks one day at a time, in 64 bits, with
// months from the standard library's calendar: slow, but plainly right, for
// the days near the ends of the range that a test can afford to walk.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "daykit_business.h"

namespace daykit::business_test {

struct WalkingCalendar {
  bool works[7];  // Monday first
  std::set<std::int64_t> holidays;

  bool IsBusday(std::int64_t day) const {
    const std::int64_t monday_index = ((day - 1) % 7 + 7) % 7;  // serial 1 is a Monday
    return works[monday_index] && holidays.count(day) == 0;
  }

  std::int64_t Step(std::int64_t day, int direction) const {
    do day += direction;
    while (!IsBusday(day));
    return day;
  }

  // Whether two nearby days share a civil month, by the standard library's
  // calendar. Its years end at +-32767, so both days move by the same whole
  // 400-year cycles (146097 days, in which the calendar repeats) to near 1800.
  static bool SameMonth(std::int64_t a, std::int64_t b) {
    using namespace std::chrono;
    const std::int64_t shift = (a / 146097) * 146097;
    const auto month = [shift](std::int64_t day) {
      const year_month_day date{sys_days{year{1800} / December / 28} + days{day - shift}};
      return date.year() / date.month();
    };
    return month(a) == month(b);
  }

  // nullopt for a roll that gives no day (raise, nat).
  std::optional<std::int64_t> Offset(std::int64_t day, std::int64_t offset,
                                     DaykitBusdayRoll roll) const {
    if (!IsBusday(day)) {
      const std::int64_t after = Step(day, 1), before = Step(day, -1);
      switch (roll) {
        case DAYKIT_ROLL_FORWARD:
          day = after;
          break;
        case DAYKIT_ROLL_BACKWARD:
          day = before;
          break;
        case DAYKIT_ROLL_MODIFIED_FOLLOWING:
          day = SameMonth(after, day) ? after : before;
          break;
        case DAYKIT_ROLL_MODIFIED_PRECEDING:
          day = SameMonth(before, day) ? before : after;
          break;
        default:
          return std::nullopt;
      }
    }
    for (; offset > 0; --offset) day = Step(day, 1);
    for (; offset < 0; ++offset) day = Step(day, -1);
    return day;
  }
};

// The walk of the calendar daykit_busday_calendar_new makes of a weekmask and holidays.
inline WalkingCalendar WalkOf(const std::uint8_t mask[7],
                              const std::vector<DaykitDateSerial>& holidays) {
  WalkingCalendar walk{};
  for (int day = 0; day < 7; ++day) walk.works[day] = mask[day] != 0;
  walk.holidays.insert(holidays.begin(), holidays.end());
  return walk;
}

// Working weeks and holidays for the walks near the ends of the range: the
// holidays fall on the end days themselves and just inside them.
inline constexpr std::uint8_t kEndMasks[][7] = {
    {1, 1, 1, 1, 1, 0, 0}, {0, 0, 0, 0, 0, 0, 1}, {1, 1, 1, 1, 1, 1, 1}, {0, 1, 0, 1, 1, 0, 1}};
inline const std::vector<std::vector<DaykitDateSerial>>& EndHolidaySets() {
  static const std::vector<std::vector<DaykitDateSerial>> sets = {
      {},
      {INT32_MIN, INT32_MAX},
      {INT32_MIN, INT32_MIN + 1, INT32_MIN + 2, INT32_MIN + 9, INT32_MAX - 1, INT32_MAX - 7,
       INT32_MAX - 8, INT32_MAX - 9, INT32_MAX - 10},
  };
  return sets;
}

}  // namespace daykit::business_test
