// What the queries of one business command's run share: the working week,
// the roll mode and the holiday file read once, and the calendar made from
// them, widened when a query reaches past the days it covers.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "daykit_business.h"
#include "programs/daykit/holidays/holiday_file.h"
#include "programs/daykit/loading/business_library.h"

namespace daykit::host {

struct CalendarFree {
  const BusinessLibrary* library;
  void operator()(DaykitBusdayCalendar* calendar) const { library->calendar_free(calendar); }
};
using CalendarPtr = std::unique_ptr<DaykitBusdayCalendar, CalendarFree>;

struct BusinessState {
  const BusinessLibrary* library = nullptr;
  std::array<std::uint8_t, 7> weekmask{};
  DaykitBusdayRoll roll = DAYKIT_ROLL_RAISE;
  std::optional<HolidayFile> holidays;
  CalendarPtr calendar{nullptr, CalendarFree{nullptr}};
  std::int64_t covered_first = 0;  // the days whose holidays the calendar holds
  std::int64_t covered_last = -1;
};

}  // namespace daykit::host
