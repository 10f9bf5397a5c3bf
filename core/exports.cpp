// The exported entry points: plain C functions under the edition's names, each
// handing on to the function that does the work.
#include "calculator/calculator.h"
#include "calendar/calendar.h"
#include "dates/dates.h"
#include "daykit.h"

extern "C" {

DAYKIT_API int32_t DAYKIT_NAME(ConvHours, CONVHOURS)(int32_t hhmm) {
  return daykit::dates::ConvHours(hhmm);
}

DAYKIT_API DaykitText DOW(DateSerial date, const char* style, uint8_t abbreviate) {
  return daykit::dates::DOW(date, style, abbreviate);
}

DAYKIT_API uint8_t RDATE(DateSerial date, DateSerial low, DateSerial high) {
  return daykit::dates::RDATE(date, low, high);
}

DAYKIT_API DaykitText MOY(DateSerial date, const char* style, uint8_t abbreviate) {
  return daykit::dates::MOY(date, style, abbreviate);
}

DAYKIT_API DaykitText CADATE(DateSerial date, uint8_t today) {
  return daykit::dates::CADATE(date, today);
}

DAYKIT_API int32_t DAYKIT_NAME(SinceBOY, SINCEBOY)(DateSerial date, uint8_t today) {
  return daykit::dates::SinceBOY(date, today);
}

DAYKIT_API int32_t DAYKIT_NAME(DaysEoy, DAYSEOY)(DateSerial date, uint8_t today) {
  return daykit::dates::DaysEoy(date, today);
}

DAYKIT_API uint8_t DAYKIT_NAME(QuarterYear, QUARTERYEAR)(DateSerial date, DateSerial fiscal_start,
                                                         uint8_t calendar_year) {
  return daykit::dates::QuarterYear(date, fiscal_start, calendar_year);
}

DAYKIT_API int16_t DAYKIT_NAME(DaysBetween, DAYSBETWEEN)(DateSerial date, DateSerial other,
                                                         uint8_t today) {
  return daykit::dates::DaysBetween(date, other, today);
}

DAYKIT_API int16_t DAYKIT_NAME(WorkDays, WORKDAYS)(DateSerial first, DateSerial last,
                                                   uint8_t today) {
  return daykit::dates::WorkDays(first, last, today);
}

DAYKIT_API DateSerial DAYKIT_NAME(BDate, BDATE)(DateSerial date, int16_t days, uint8_t next_day) {
  return daykit::dates::BDate(date, days, next_day);
}

// The popups allocate (texts, the window); should memory run out, the host
// gets the defined result instead of an exception it cannot catch.
DAYKIT_API DateSerial DAYKIT_NAME(CCalendar, CCALENDAR)(DateSerial start) {
  try {
    return daykit::calendar::CCalendar(start);
  } catch (...) {
    return daykit::calendar::CheckedStartDate(start);
  }
}

DAYKIT_API double DAYKIT_NAME(Calculator, CALCULATOR)(double unused) {
  try {
    return daykit::calculator::Calculator(unused);
  } catch (...) {
    return 0.0;
  }
}

DAYKIT_API double DAYKIT_NAME(RoundOff, ROUNDOFF)(double value, double unit) {
  return daykit::dates::RoundOff(value, unit);
}

}  // extern "C"
