/*
 * Turns holidays in any order, with repeats, into the two sorted indexes that business ranks are
 * worked out from. Rest days and repeats have to go before ranks are taken, since the i-th holiday
 * must have exactly i others before it.
 */
#include "business/holiday_table.h"

#include <algorithm>
#include <vector>

namespace daykit::business {

HolidayTable MakeHolidayTable(const WeekMask& mask, const std::int32_t* holidays,
                              std::size_t count) {
  std::vector<std::int64_t> days;
  days.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    if (mask.works[MondayIndex(holidays[i])]) days.push_back(holidays[i]);
  }
  std::sort(days.begin(), days.end());
  days.erase(std::unique(days.begin(), days.end()), days.end());
  std::vector<std::int64_t> business_before(days.size());
  for (std::size_t i = 0; i < days.size(); ++i) {
    // Two holidays in a row at weekday ranks 10 and 11 give 10 - 0 = 10 and 11 - 1 = 10: no
    // business day lies between them.
    business_before[i] = WeekdayRank(mask, days[i]) - static_cast<std::int64_t>(i);
  }
  return {SortedIndex(std::move(days)), SortedIndex(std::move(business_before))};
}

}  // namespace daykit::business
