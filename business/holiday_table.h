// The holidays of a calendar: the distinct holidays that fall on working
// weekdays, sorted, each with the number of business days before it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "business/week_mask.h"

namespace daykit::business {

struct HolidayTable {
  std::vector<std::int32_t> days;  // ascending, distinct, all on working weekdays
  // business_before[i] = the business days before days[i], counted from the
  // weekday ranks' origin: WeekdayRank(days[i]) - i. Non-decreasing.
  std::vector<std::int64_t> business_before;
};

// Sorts, deduplicates and drops the holidays on rest days. Throws
// std::bad_alloc.
HolidayTable MakeHolidayTable(const WeekMask& mask, const std::int32_t* holidays,
                              std::size_t count);

// The holidays before day.
inline std::int64_t HolidaysBefore(const HolidayTable& table, std::int64_t day) {
  return std::lower_bound(table.days.begin(), table.days.end(), day) - table.days.begin();
}

inline bool IsHoliday(const HolidayTable& table, std::int64_t day) {
  const auto at = std::lower_bound(table.days.begin(), table.days.end(), day);
  return at != table.days.end() && *at == day;
}

// The holidays with at most rank business days before them: those that lie
// before the business day of that rank.
inline std::int64_t HolidaysBeforeRank(const HolidayTable& table, std::int64_t rank) {
  return std::upper_bound(table.business_before.begin(), table.business_before.end(), rank) -
         table.business_before.begin();
}

}  // namespace daykit::business
