// The calendar behind the opaque DaykitBusdayCalendar, and the business-day
// ranks every query is answered with.
//
// BusinessRank(day) is the number of business days in [origin, day) for the
// weekday ranks' fixed origin, long before any day. A count is the difference
// of two ranks, and a roll or an offset picks the business day of a rank.
#pragma once

#include <cstdint>

#include "business/holiday_table.h"
#include "business/week_mask.h"
#include "daykit_business.h"

struct DaykitBusdayCalendar {
  daykit::business::WeekMask week;
  daykit::business::HolidayTable holidays;
};

namespace daykit::business {

inline std::int64_t BusinessRank(const DaykitBusdayCalendar& calendar, std::int64_t day) {
  return WeekdayRank(calendar.week, day) - calendar.holidays.days.CountBelow(day);
}

// The business day with rank business days before it.
inline std::int64_t DayOfBusinessRank(const DaykitBusdayCalendar& calendar, std::int64_t rank) {
  return DayOfWeekdayRank(calendar.week, rank + HolidaysBeforeRank(calendar.holidays, rank));
}

// Whether day is a business day, and its business rank, from one search.
struct RankedDay {
  bool business;
  std::int64_t rank;
};
inline RankedDay RankDay(const DaykitBusdayCalendar& calendar, std::int64_t day) {
  const SortedIndex& holidays = calendar.holidays.days;
  const std::int64_t before = holidays.CountBelow(day);
  // & rather than &&: a branch on the weekday would be mispredicted on the
  // rest days of any days in no order.
  const bool business = calendar.week.works[MondayIndex(day)] & !holidays.IsValueAt(before, day);
  return {business, WeekdayRank(calendar.week, day) - before};
}

inline bool IsBusinessDay(const DaykitBusdayCalendar& calendar, std::int64_t day) {
  return RankDay(calendar, day).business;
}

// Business days in the whole int32_t range are fewer than 2^32, so a move
// beyond this leaves the range from any start.
inline constexpr std::int64_t kOffsetLimit = std::int64_t{1} << 36;

// The business day `offset` ranks after the one of rank `rank` (before it when
// negative), for the rank of a day within int32_t: DAYKIT_BUSDAY_OK with
// *result, or DAYKIT_BUSDAY_OUT_OF_RANGE when that day lies outside int32_t,
// for any int64_t offset.
inline int BusinessDayAt(const DaykitBusdayCalendar& calendar, std::int64_t rank,
                         std::int64_t offset, DaykitDateSerial* result) {
  if (offset > kOffsetLimit || offset < -kOffsetLimit) return DAYKIT_BUSDAY_OUT_OF_RANGE;
  const std::int64_t found = DayOfBusinessRank(calendar, rank + offset);
  if (found < INT32_MIN || found > INT32_MAX) return DAYKIT_BUSDAY_OUT_OF_RANGE;
  *result = static_cast<DaykitDateSerial>(found);
  return DAYKIT_BUSDAY_OK;
}

}  // namespace daykit::business
