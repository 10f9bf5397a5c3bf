// Making and freeing a calendar: the only calls that allocate.
#include "business/calendar.h"

#include <new>
#include <stdexcept>

extern "C" int daykit_busday_calendar_new(const uint8_t weekmask[7],
                                          const DaykitDateSerial* holidays, size_t holiday_count,
                                          DaykitBusdayCalendar** calendar) {
  using namespace daykit::business;
  // A null holidays pointer passes only with a count of zero, which makes a calendar whose rest
  // days come from the week mask alone.
  if (weekmask == nullptr || calendar == nullptr || (holidays == nullptr && holiday_count != 0)) {
    return DAYKIT_BUSDAY_BAD_ARGUMENT;
  }
  const WeekMask week = MakeWeekMask(weekmask);
  // With no working weekday there is no business day for a roll or an offset to land on, so such a
  // mask is refused before the holidays are looked at.
  if (week.per_week == 0) return DAYKIT_BUSDAY_NO_BUSINESS_DAYS;
  try {
    *calendar = new DaykitBusdayCalendar{week, MakeHolidayTable(week, holidays, holiday_count)};
  } catch (const std::bad_alloc&) {
    return DAYKIT_BUSDAY_NO_MEMORY;
  } catch (const std::length_error&) {
    // A vector throws length_error when asked to reserve more than it can ever hold, which for the
    // host is the same as memory running out.
    return DAYKIT_BUSDAY_NO_MEMORY;
  }
  return DAYKIT_BUSDAY_OK;
}

extern "C" void daykit_busday_calendar_free(DaykitBusdayCalendar* calendar) {
  delete calendar;
}
