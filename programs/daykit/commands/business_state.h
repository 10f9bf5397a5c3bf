// What the queries of one business command's run share: the working week,
// the roll mode and the holiday file read once, and the calendar made from
// them, widened when a query reaches past the days it covers.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "daykit_business.h"
#include "programs/daykit/holidays/holiday_file.h"
#include "programs/daykit/loading/business_library.h"

namespace daykit::host {

struct CalendarFree {
  const BusinessLibrary* library;
  void operator()(DaykitBusdayCalendar* calendar) const { library->busday_calendar_free(calendar); }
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

// The run's calendar, holding at least the holidays from `first` to `last`;
// throws UsageError when the span holds more than the library gives at once.
const DaykitBusdayCalendar* CalendarFor(BusinessState& business, std::int64_t first,
                                        std::int64_t last);

// Throws UsageError with the library's sentence for a status other than OK.
void Check(const BusinessState& business, int status);

// The status of `move(calendar, day, days, &result)`, a move from `day` by
// `days` business days (busday_offset's or workday's), over a calendar that
// holds the holidays of every day the answer depends on: those from `day` to
// the answer, first guessed from `days` and the working week, and
// `roll_reach` days around `day` when it is not a business day. A calendar of
// a file whose rules repeat without end is widened until it does. The status
// is the move's: one other than OK comes back at once, as holidays not yet
// known can only bring an answer nearer.
using Move = std::function<int(const DaykitBusdayCalendar* calendar, DaykitDateSerial day,
                               std::int64_t days, DaykitDateSerial* result)>;
int MoveOverHolidays(BusinessState& business, std::int32_t day, std::int64_t days,
                     std::int64_t roll_reach, const Move& move, DaykitDateSerial& result);

}  // namespace daykit::host
