// The work behind each exported entry point, defined inline so that each
// export is one jump to the function that does the work. Nothing here may
// throw: the exports are C functions, and a host cannot catch a C++
// exception. Included by exports.cpp alone.
#pragma once

#include "calculator/calculator.h"
#include "calendar/calendar.h"
#include "core/entry_points.h"
#include "dates/dates.h"

namespace daykit {

inline std::int32_t entry_points::ConvHours(std::int32_t hhmm) noexcept {
  return dates::ConvHours(hhmm);
}

inline DaykitText entry_points::DOW(DaykitDateSerial date, const char* style,
                                    std::uint8_t abbreviate) noexcept {
  return dates::DOW(date, style, abbreviate);
}

inline std::uint8_t entry_points::RDATE(DaykitDateSerial date, DaykitDateSerial low,
                                        DaykitDateSerial high) noexcept {
  return dates::RDATE(date, low, high);
}

inline DaykitText entry_points::MOY(DaykitDateSerial date, const char* style,
                                    std::uint8_t abbreviate) noexcept {
  return dates::MOY(date, style, abbreviate);
}

inline DaykitText entry_points::CADATE(DaykitDateSerial date, std::uint8_t today) noexcept {
  return dates::CADATE(date, today);
}

inline std::int32_t entry_points::SinceBOY(DaykitDateSerial date, std::uint8_t today) noexcept {
  return dates::SinceBOY(date, today);
}

inline std::int32_t entry_points::DaysEoy(DaykitDateSerial date, std::uint8_t today) noexcept {
  return dates::DaysEoy(date, today);
}

inline std::uint8_t entry_points::QuarterYear(DaykitDateSerial date, DaykitDateSerial fiscal_start,
                                              std::uint8_t calendar_year) noexcept {
  return dates::QuarterYear(date, fiscal_start, calendar_year);
}

inline std::int16_t entry_points::DaysBetween(DaykitDateSerial date, DaykitDateSerial other,
                                              std::uint8_t today) noexcept {
  return dates::DaysBetween(date, other, today);
}

inline std::int16_t entry_points::WorkDays(DaykitDateSerial first, DaykitDateSerial last,
                                           std::uint8_t today) noexcept {
  return dates::WorkDays(first, last, today);
}

inline DaykitDateSerial entry_points::BDate(DaykitDateSerial date, std::int16_t days,
                                            std::uint8_t next_day) noexcept {
  return dates::BDate(date, days, next_day);
}

// The popups allocate (texts, the window); should memory run out, the host
// gets the defined result instead of an exception it cannot catch.
inline DaykitDateSerial entry_points::CCalendar(DaykitDateSerial start) noexcept {
  try {
    return calendar::CCalendar(start);
  } catch (...) {
    return calendar::CheckedStartDate(start);
  }
}

inline double entry_points::Calculator(double unused) noexcept {
  try {
    return calculator::Calculator(unused);
  } catch (...) {
    return 0.0;
  }
}

inline double entry_points::RoundOff(double value, double unit) noexcept {
  return dates::RoundOff(value, unit);
}

}  // namespace daykit
