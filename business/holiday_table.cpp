#include "business/holiday_table.h"

namespace daykit::business {

HolidayTable MakeHolidayTable(const WeekMask& mask, const std::int32_t* holidays,
                              std::size_t count) {
  HolidayTable table;
  table.days.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    if (mask.works[MondayIndex(holidays[i])]) table.days.push_back(holidays[i]);
  }
  std::sort(table.days.begin(), table.days.end());
  table.days.erase(std::unique(table.days.begin(), table.days.end()), table.days.end());
  table.days.shrink_to_fit();
  table.business_before.reserve(table.days.size());
  for (std::size_t i = 0; i < table.days.size(); ++i) {
    table.business_before.push_back(WeekdayRank(mask, table.days[i]) -
                                    static_cast<std::int64_t>(i));
  }
  return table;
}

}  // namespace daykit::business
