// The exported entry points: plain C functions under the edition's names, each
// handing on to the function that does the work.
#include "calculator/calculator.h"
#include "calendar/calendar.h"
#include "dates/dates.h"
#include "daykit.h"

// The header's version is the project's (CMake passes its parts in).
static_assert(DAYKIT_VERSION_MAJOR == DAYKIT_PROJECT_VERSION_MAJOR &&
                  DAYKIT_VERSION_MINOR == DAYKIT_PROJECT_VERSION_MINOR &&
                  DAYKIT_VERSION_PATCH == DAYKIT_PROJECT_VERSION_PATCH,
              "include/daykit.h and the project's version disagree");

extern "C" {

// 130 (1:30) gives 150: 1 * 100 for the hour, plus (10 * 30 + 3) / 6 = 50 hundredths.
DAYKIT_API int32_t DAYKIT_CALL DAYKIT_NAME(ConvHours, CONVHOURS)(int32_t hhmm) {
  return daykit::dates::ConvHours(hhmm);
}

// A non-zero abbreviate or the style "A", trailing blanks allowed, gives three letters; otherwise
// the name is padded to nine characters. A null style counts as empty.
DAYKIT_API DaykitText DAYKIT_CALL DOW(DaykitDateSerial date, const char* style,
                                      uint8_t abbreviate) {
  return daykit::dates::DOW(date, style, abbreviate);
}

// Both bounds belong to the range; with low after high the answer is 0 for every date.
DAYKIT_API uint8_t DAYKIT_CALL RDATE(DaykitDateSerial date, DaykitDateSerial low,
                                     DaykitDateSerial high) {
  return daykit::dates::RDATE(date, low, high);
}

DAYKIT_API DaykitText DAYKIT_CALL MOY(DaykitDateSerial date, const char* style,
                                      uint8_t abbreviate) {
  return daykit::dates::MOY(date, style, abbreviate);
}

// A non-zero today replaces date. The text is padded to 11 characters, or is 11 stars where the
// date needs more.
DAYKIT_API DaykitText DAYKIT_CALL CADATE(DaykitDateSerial date, uint8_t today) {
  return daykit::dates::CADATE(date, today);
}

DAYKIT_API int32_t DAYKIT_CALL DAYKIT_NAME(SinceBOY, SINCEBOY)(DaykitDateSerial date,
                                                               uint8_t today) {
  return daykit::dates::SinceBOY(date, today);
}

DAYKIT_API int32_t DAYKIT_CALL DAYKIT_NAME(DaysEoy, DAYSEOY)(DaykitDateSerial date, uint8_t today) {
  return daykit::dates::DaysEoy(date, today);
}

// With calendar_year set, fiscal_start is ignored and May gives (5 + 2) / 3 = 2. Otherwise a date
// outside the twelve months from fiscal_start gives 99.
DAYKIT_API uint8_t DAYKIT_CALL DAYKIT_NAME(QuarterYear, QUARTERYEAR)(DaykitDateSerial date,
                                                                     DaykitDateSerial fiscal_start,
                                                                     uint8_t calendar_year) {
  return daykit::dates::QuarterYear(date, fiscal_start, calendar_year);
}

// Computes date - other + 1, so equal dates give 1 and an other ten days later gives -9. The
// result wraps modulo 65536.
DAYKIT_API int16_t DAYKIT_CALL DAYKIT_NAME(DaysBetween, DAYSBETWEEN)(DaykitDateSerial date,
                                                                     DaykitDateSerial other,
                                                                     uint8_t today) {
  return daykit::dates::DaysBetween(date, other, today);
}

// A non-zero today replaces last before the order is checked; first after last gives 0.
DAYKIT_API int16_t DAYKIT_CALL DAYKIT_NAME(WorkDays, WORKDAYS)(DaykitDateSerial first,
                                                               DaykitDateSerial last,
                                                               uint8_t today) {
  return daykit::dates::WorkDays(first, last, today);
}

// A non-zero next_day adds one day in place of days. From a Friday that lands on Saturday, which
// moves on to Monday.
DAYKIT_API DaykitDateSerial DAYKIT_CALL DAYKIT_NAME(BDate, BDATE)(DaykitDateSerial date,
                                                                  int16_t days, uint8_t next_day) {
  return daykit::dates::BDate(date, days, next_day);
}

// The popups allocate (texts, the window); should memory run out, the host
// gets the defined result instead of an exception it cannot catch.
DAYKIT_API DaykitDateSerial DAYKIT_CALL DAYKIT_NAME(CCalendar, CCALENDAR)(DaykitDateSerial start) {
  try {
    return daykit::calendar::CCalendar(start);
  } catch (...) {
    // Runs outside the try block, so an exception thrown here would reach the host.
    return daykit::calendar::CheckedStartDate(start);
  }
}

DAYKIT_API double DAYKIT_CALL DAYKIT_NAME(Calculator, CALCULATOR)(double unused) {
  try {
    return daykit::calculator::Calculator(unused);
  } catch (...) {
    // Calculator also returns 0.0 when the display ends on an error word, so the host cannot tell
    // the two apart.
    return 0.0;
  }
}

// 7.3 to a unit of 0.5 is 14.6 units, rounded to 15, giving 7.5. Halves go away from zero, and a
// zero unit gives 0.0.
DAYKIT_API double DAYKIT_CALL DAYKIT_NAME(RoundOff, ROUNDOFF)(double value, double unit) {
  return daykit::dates::RoundOff(value, unit);
}

}  // extern "C"
