// The holidays of a calendar: the distinct holidays that fall on working
// weekdays, sorted, and the number of business days before each.
#pragma once

#include <cstddef>
#include <cstdint>

#include "business/sorted_index.h"
#include "business/week_mask.h"

namespace daykit::business {

struct HolidayTable {
  SortedIndex days;  // ascending, distinct, all on working weekdays
  // For the i-th holiday, the business days before it counted from the weekday
  // ranks' origin: WeekdayRank(days[i]) - i. Non-decreasing.
  SortedIndex business_before;
};

// Sorts, deduplicates and drops the holidays on rest days. Throws
// std::bad_alloc.
HolidayTable MakeHolidayTable(const WeekMask& mask, const std::int32_t* holidays,
                              std::size_t count);

// The holidays with at most rank business days before them: those that lie
// before the business day of that rank.
inline std::int64_t HolidaysBeforeRank(const HolidayTable& table, std::int64_t rank) {
  return table.business_before.CountBelow(rank + 1);
}

}  // namespace daykit::business
