// Day numbers: the one pair of conversions between DateSerial and the civil
// (proleptic Gregorian) calendar, and the run-time services built on them.
//
// Serial 0 is 28 December 1800; 1 January 1801 is 4, 3 January 1993 (a Sunday)
// is 70133, 31 December 2099 is 109211. Every int32_t serial has a date, and
// every conversion runs in constant time without undefined behaviour.
#pragma once

#include <cstdint>

namespace daykit::runtime {

using DateSerial = std::int32_t;

struct CivilDate {
  std::int32_t year;   // proleptic Gregorian; year 0 is 1 BC
  std::int32_t month;  // 1..12
  std::int32_t day;    // 1..31
};

// The date of any serial.
CivilDate CivilFromSerial(DateSerial serial);

// The day number of a valid civil date, exact over years -2^31 .. 2^31 - 1
// (64 bits, so it never overflows; the result may lie outside int32_t).
std::int64_t DayNumberFromCivil(std::int64_t year, int month, int day);

// DATE(month, day, year): any arguments; month and day carry (month 13 is January
// of the next year, day 0 the previous month's last day, 31 April is 1 May).
// A day number outside int32_t wraps modulo 2^32.
DateSerial DATE(int month, int day, int year);

int DAY(DateSerial serial);    // 1..31
int MONTH(DateSerial serial);  // 1..12
int YEAR(DateSerial serial);

// 0 Sunday .. 6 Saturday: the floored remainder of serial modulo 7.
int Weekday(DateSerial serial);

// serial + days, wrapping modulo 2^32 at the ends of the range.
DateSerial AddDays(DateSerial serial, std::int64_t days);

// The current local date. The shipped library reads the system clock; the test
// build links a clock that tests set.
DateSerial TODAY();

}  // namespace daykit::runtime
