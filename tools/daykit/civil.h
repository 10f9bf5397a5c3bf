// Civil (proleptic Gregorian) dates and DayKit day numbers, computed in the
// host itself so that it needs nothing from the library but its entry points.
//
// Serial 0 is 28 December 1800 (2024-01-05 is 81457); day numbers here are
// 64-bit so that any year of int32_t converts without overflow.
#pragma once

#include <cstdint>

namespace daykit::host {

struct Civil {
  std::int64_t year;  // year 0 is 1 BC
  int month;          // 1..12
  int day;            // 1..31
};

// The day number of a valid civil date; exact for |year| < 2^40.
std::int64_t SerialFromCivil(std::int64_t year, int month, int day);

// The civil date of a day number; exact for |serial| < 2^50.
Civil CivilFromSerial(std::int64_t serial);

bool IsLeapYear(std::int64_t year);
int DaysInMonth(std::int64_t year, int month);  // month 1..12

// 0 Sunday .. 6 Saturday.
int WeekdayOfSerial(std::int64_t serial);

// 0 for 1 January .. 365 for 31 December of a leap year.
int DayOfYear(const Civil& date);

// The current date in the system's local time, as the shipped library reads it.
std::int64_t TodaySerial();

}  // namespace daykit::host
