// Whether a day is a business day, and the business days between two days.
#include "business/calendar.h"

extern "C" int daykit_is_busday(const DaykitBusdayCalendar* calendar, DaykitDateSerial day,
                                uint8_t* is_busday) {
  if (calendar == nullptr || is_busday == nullptr) return DAYKIT_BUSDAY_BAD_ARGUMENT;
  *is_busday = daykit::business::IsBusinessDay(*calendar, day);
  return DAYKIT_BUSDAY_OK;
}

extern "C" int daykit_busday_count(const DaykitBusdayCalendar* calendar, DaykitDateSerial begin,
                                   DaykitDateSerial end, int64_t* count) {
  using daykit::business::BusinessRank;
  if (calendar == nullptr || count == nullptr) return DAYKIT_BUSDAY_BAD_ARGUMENT;
  // Also right when end < begin: minus the business days in [end, begin).
  *count = BusinessRank(*calendar, end) - BusinessRank(*calendar, begin);
  return DAYKIT_BUSDAY_OK;
}
