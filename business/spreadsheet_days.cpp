// The spreadsheets' business days: NETWORKDAYS.INTL and WORKDAY.INTL over a
// calendar, and their weekend argument as a working week.
//
// Both work on business ranks (calendar.h) as busday_count and busday_offset
// do, so they share their range and their constant time: a count over
// [first, last] is the rank of last + 1 less that of first, and the N-th
// business day after a day (N > 0) has the rank of the day after it plus
// N - 1, the N-th before it (N < 0) the day's own rank plus N.
#include <cstring>

#include "business/calendar.h"

namespace {

// Monday first, nonzero works.
void SetWorkingWeek(const bool rests[7], uint8_t weekmask[7]) {
  for (int day = 0; day < 7; ++day) weekmask[day] = rests[day] ? 0 : 1;
}

}  // namespace

extern "C" int daykit_busday_weekend_code(int code, uint8_t weekmask[7]) {
  if (weekmask == nullptr) return DAYKIT_BUSDAY_BAD_ARGUMENT;
  bool rests[7] = {};
  if (code >= 1 && code <= 7) {
    // 1 Saturday and Sunday, 2 Sunday and Monday, .. 7 Friday and Saturday.
    rests[(code + 4) % 7] = true;
    rests[(code + 5) % 7] = true;
  } else if (code >= 11 && code <= 17) {
    // 11 Sunday, 12 Monday, .. 17 Saturday.
    rests[(code - 5) % 7] = true;
  } else {
    return DAYKIT_BUSDAY_BAD_ARGUMENT;
  }
  SetWorkingWeek(rests, weekmask);
  return DAYKIT_BUSDAY_OK;
}

extern "C" int daykit_busday_parse_weekend(const char* text, uint8_t weekmask[7]) {
  if (text == nullptr || weekmask == nullptr || std::strlen(text) != 7 ||
      std::strspn(text, "01") != 7) {
    return DAYKIT_BUSDAY_BAD_ARGUMENT;
  }
  bool rests[7];
  for (int day = 0; day < 7; ++day) rests[day] = text[day] == '1';
  SetWorkingWeek(rests, weekmask);
  return DAYKIT_BUSDAY_OK;
}

extern "C" int daykit_networkdays(const DaykitBusdayCalendar* calendar, DaykitDateSerial start,
                                  DaykitDateSerial end, int64_t* count) {
  using daykit::business::BusinessRank;
  if (calendar == nullptr || count == nullptr) return DAYKIT_BUSDAY_BAD_ARGUMENT;
  // 64-bit days: the day after INT32_MAX has a rank too.
  const std::int64_t first = start < end ? start : end;
  const std::int64_t last = start < end ? end : start;
  const std::int64_t days = BusinessRank(*calendar, last + 1) - BusinessRank(*calendar, first);
  *count = end < start ? -days : days;
  return DAYKIT_BUSDAY_OK;
}

extern "C" int daykit_workday(const DaykitBusdayCalendar* calendar, DaykitDateSerial start,
                              int64_t days, DaykitDateSerial* result) {
  using namespace daykit::business;
  if (calendar == nullptr || result == nullptr) return DAYKIT_BUSDAY_BAD_ARGUMENT;
  if (days == 0) {
    *result = start;
    return DAYKIT_BUSDAY_OK;
  }
  if (days > 0)
    return BusinessDayAt(*calendar, BusinessRank(*calendar, std::int64_t{start} + 1), days - 1,
                         result);
  return BusinessDayAt(*calendar, BusinessRank(*calendar, start), days, result);
}
