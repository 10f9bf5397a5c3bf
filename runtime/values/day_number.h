// Day numbers: the one pair of conversions between DateSerial and the civil
// (proleptic Gregorian) calendar, and the run-time services built on them.
//
// Serial 0 is 28 December 1800; 1 January 1801 is 4, 3 January 1993 (a Sunday)
// is 70133, 31 December 2099 is 109211. Every int32_t serial has a date, and
// every conversion runs in constant time without undefined behaviour.
//
// Everything but TODAY is defined below, inline, so that each date function
// compiles the conversion into its own body instead of calling out for it.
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
constexpr CivilDate CivilFromSerial(DateSerial serial);

// The day number of a valid civil date, exact over years -2^42 .. 2^42
// (64 bits, so it never overflows; the result may lie outside int32_t).
constexpr std::int64_t DayNumberFromCivil(std::int64_t year, int month, int day);

// Day numbers beyond int32_t, for callers that read and print years past the
// serials' (the daykit program): the same conversion over 64 bits, exact for
// |day_number| < 2^50, with the Gregorian rules for any such year.
struct CivilDay {
  std::int64_t year;  // year 0 is 1 BC
  int month;          // 1..12
  int day;            // 1..31
};
constexpr CivilDay CivilFromDayNumber(std::int64_t day_number);
constexpr int WeekdayOfDayNumber(std::int64_t day_number);  // 0 Sunday .. 6 Saturday
constexpr bool IsLeapYear(std::int64_t year);
constexpr int DaysInMonth(std::int64_t year, int month);  // month 1..12

// DATE(month, day, year): any arguments; month and day carry (month 13 is January
// of the next year, day 0 the previous month's last day, 31 April is 1 May).
// A day number outside int32_t wraps modulo 2^32.
constexpr DateSerial DATE(int month, int day, int year);

constexpr int DAY(DateSerial serial);    // 1..31
constexpr int MONTH(DateSerial serial);  // 1..12
constexpr int YEAR(DateSerial serial);

// 0 Sunday .. 6 Saturday: the floored remainder of serial modulo 7.
constexpr int Weekday(DateSerial serial);

// serial + days, wrapping modulo 2^32 at the ends of the range.
constexpr DateSerial AddDays(DateSerial serial, std::int64_t days);

// Day of the year of a serial's date (1 .. 366) and the days from it to the
// last day of that year, both days counted (1 .. 366): their sum is the
// year's length + 1.
constexpr std::int32_t DayOfYear(DateSerial serial);
constexpr std::int32_t DaysToYearEnd(DateSerial serial);

// Whole months from a serial's month: MonthsAhead(s).DaysTo(k) is the number
// of days from the first of s's month to the first of the month k later, for
// 0 <= k <= 12, leap day included.
struct MonthsAhead {
  int march_month;     // 0 March .. 11 February of the year that ends in February
  bool leap_february;  // that February has 29 days
  constexpr int DaysTo(int months) const;
};
constexpr MonthsAhead MonthsAheadOf(DateSerial serial);

// A serial's place in years that begin on 1 March, so that 29 February ends
// them: the form the conversions work in, for callers that index tables by the
// day of such a year. A March year is named after the civil year in which it
// begins; 1 January 2024 is day 306 of March year 2023.
struct MarchDate {
  std::int64_t century;          // March year / 100, floored
  std::int32_t year_of_century;  // 0 .. 99
  std::int32_t day_of_year;      // 0 (1 March) .. 305 (31 December) .. 365 (29 February)
};
constexpr MarchDate MarchDateOf(DateSerial serial);
constexpr CivilDate CivilFromMarchDate(const MarchDate& date);

// The current local date. The shipped library reads the system clock; the test
// build links a clock that tests set.
DateSerial TODAY();

// ---------------------------------------------------------------------------
// Definitions.
//
// The conversions follow the Neri-Schneider "Euclidean affine" formulation.
// Internally days count from 1 March of a shifted year 0: moving the year start
// to March puts 29 February at the end of the year, and the shift, a whole
// number of 400-year cycles, keeps every intermediate value positive so that
// plain unsigned division is floored.

namespace day_number_internal {

using u32 = std::uint32_t;
using u64 = std::uint64_t;
using i64 = std::int64_t;

inline constexpr u64 kDaysPerCycle = 146'097;  // 400 years
// Days from 1 March 0000 to serial 0 (28 December 1800): 1 March 0000 to
// 1 January 1970 is 719468 days, 28 December 1800 is 61730 days before it.
inline constexpr i64 kSerialZeroFromMarch0 = 719'468 - 61'730;

// Serials to civil dates: 14700 cycles (2147625900 days) put every int32_t
// serial above zero, and 4 * n + 3 stays below 2^35.
inline constexpr u64 kSerialCycles = 14'700;
inline constexpr i64 kSerialShift =
    static_cast<i64>(kDaysPerCycle * kSerialCycles) + kSerialZeroFromMarch0;

// 64-bit day numbers to civil dates: 7.8e9 cycles put every |day number| <
// 2^50 above zero, and 4 * n + 3 stays below 2^54.
inline constexpr u64 kDayNumberCycles = 7'800'000'000;
inline constexpr i64 kDayNumberShift =
    static_cast<i64>(kDaysPerCycle * kDayNumberCycles) + kSerialZeroFromMarch0;

// Civil dates to day numbers: years down to -kCivilShiftYears + 1 stay
// positive (kCivilShiftYears > 2^42, beyond the widest year of a 64-bit
// caller's day numbers or of DATE).
inline constexpr u64 kCivilCycles = 11'100'000'000;
inline constexpr u64 kCivilShiftYears = 400 * kCivilCycles;
inline constexpr u64 kCivilShiftDays =
    kDaysPerCycle * kCivilCycles + static_cast<u64>(kSerialZeroFromMarch0);

// 2141 * day of the year + 197913: month (3 .. 14) above bit 16, day below.
constexpr u32 MonthAndDay(std::int32_t day_of_year) {
  return 2141 * static_cast<u32>(day_of_year) + 197'913;
}

constexpr bool InJanuaryOrFebruary(std::int32_t day_of_year) {
  return day_of_year >= 306;
}

// Whether the civil year in which the March year begins is a leap year, and
// whether the February that ends it has 29 days (century & 3 is the floored
// residue, also below year 0).
constexpr bool BeginsInLeapYear(const MarchDate& d) {
  return d.year_of_century != 0 ? (d.year_of_century & 3) == 0 : (d.century & 3) == 0;
}
constexpr bool EndsInLeapFebruary(const MarchDate& d) {
  return d.year_of_century != 99 ? (d.year_of_century & 3) == 3 : (d.century & 3) == 3;
}

// Days from 1 March to the first of each month of two March years, the second
// common (a leap day is added where the span passes a 29 February).
inline constexpr std::int16_t kMonthStarts[24] = {0,   31,  61,  92,  122, 153, 184, 214,
                                                  245, 275, 306, 337, 365, 396, 426, 457,
                                                  487, 518, 549, 579, 610, 640, 671, 702};

// Day numbers past the ends of int32_t wrap modulo 2^32 (well defined since C++20).
constexpr DateSerial Wrap(i64 day_number) {
  return static_cast<DateSerial>(static_cast<u32>(static_cast<u64>(day_number)));
}

}  // namespace day_number_internal

namespace day_number_internal {

// The March date of day n counted from 1 March of a year 0 moved back by
// `cycles` 400-year cycles.
constexpr MarchDate MarchDateOfShifted(u64 n, u64 cycles) {
  // Century and 4 * day of the century + 3.
  const u64 n1 = 4 * n + 3;
  const u64 century = n1 / kDaysPerCycle;
  const u32 n2 = static_cast<u32>(n1 - century * kDaysPerCycle) | 3;
  // Year of the century and day of the year, by one multiply.
  const u64 p2 = u64{2'939'745} * n2;
  MarchDate out{};
  out.century = static_cast<i64>(century) - static_cast<i64>(4 * cycles);
  out.year_of_century = static_cast<std::int32_t>(p2 >> 32);
  out.day_of_year = static_cast<std::int32_t>(static_cast<u32>(p2) / 11'758'980);
  return out;
}

}  // namespace day_number_internal

constexpr MarchDate MarchDateOf(DateSerial serial) {
  namespace in = day_number_internal;
  return in::MarchDateOfShifted(
      static_cast<in::u64>(static_cast<in::i64>(serial) + in::kSerialShift), in::kSerialCycles);
}

constexpr CivilDate CivilFromMarchDate(const MarchDate& date) {
  namespace in = day_number_internal;
  const in::u32 n3 = in::MonthAndDay(date.day_of_year);
  const bool january_or_february = in::InJanuaryOrFebruary(date.day_of_year);
  CivilDate out{};
  out.year =
      static_cast<std::int32_t>(100 * date.century + date.year_of_century + january_or_february);
  out.month = static_cast<std::int32_t>((n3 >> 16) - 12 * january_or_february);
  out.day = static_cast<std::int32_t>((n3 & 0xFFFFu) / 2141 + 1);
  return out;
}

constexpr CivilDate CivilFromSerial(DateSerial serial) {
  return CivilFromMarchDate(MarchDateOf(serial));
}

constexpr CivilDay CivilFromDayNumber(std::int64_t day_number) {
  namespace in = day_number_internal;
  const MarchDate d = in::MarchDateOfShifted(static_cast<in::u64>(day_number + in::kDayNumberShift),
                                             in::kDayNumberCycles);
  const in::u32 n3 = in::MonthAndDay(d.day_of_year);
  const bool january_or_february = in::InJanuaryOrFebruary(d.day_of_year);
  CivilDay out{};
  out.year = 100 * d.century + d.year_of_century + january_or_february;
  out.month = static_cast<int>((n3 >> 16) - 12 * january_or_february);
  out.day = static_cast<int>((n3 & 0xFFFFu) / 2141 + 1);
  return out;
}

constexpr int WeekdayOfDayNumber(std::int64_t day_number) {
  const auto r = static_cast<int>(day_number % 7);
  return r + 7 * (r < 0);
}

constexpr bool IsLeapYear(std::int64_t year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

constexpr int DaysInMonth(std::int64_t year, int month) {
  constexpr std::int8_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return kDays[month - 1] + (month == 2 && IsLeapYear(year));
}

constexpr std::int64_t DayNumberFromCivil(std::int64_t year, int month, int day) {
  namespace in = day_number_internal;
  const in::u64 january_or_february = month <= 2;
  const in::u64 y =
      static_cast<in::u64>(year + static_cast<in::i64>(in::kCivilShiftYears)) - january_or_february;
  const in::u64 m = static_cast<in::u64>(month) + 12 * january_or_february;
  const in::u64 century = y / 100;
  const in::u64 year_days = 1461 * y / 4 - century + century / 4;
  const in::u64 month_days = (979 * m - 2919) / 32;
  const in::u64 n = year_days + month_days + static_cast<in::u64>(day - 1);
  return static_cast<in::i64>(n) - static_cast<in::i64>(in::kCivilShiftDays);
}

constexpr DateSerial DATE(int month, int day, int year) {
  namespace in = day_number_internal;
  // Month carry, floored: month 13 is January of the next year, 0 December of
  // the previous one.
  const in::i64 m0 = static_cast<in::i64>(month) - 1;
  in::i64 carry = m0 / 12;
  in::i64 m = m0 % 12;
  const in::i64 negative = m < 0;
  carry -= negative;
  m += 12 * negative;
  const in::i64 first =
      DayNumberFromCivil(static_cast<in::i64>(year) + carry, static_cast<int>(m + 1), 1);
  return in::Wrap(first + static_cast<in::i64>(day) - 1);
}

constexpr int DAY(DateSerial serial) {
  return CivilFromSerial(serial).day;
}
constexpr int MONTH(DateSerial serial) {
  return CivilFromSerial(serial).month;
}
constexpr int YEAR(DateSerial serial) {
  return CivilFromSerial(serial).year;
}

constexpr int Weekday(DateSerial serial) {
  const int r = serial % 7;
  return r + 7 * (r < 0);
}

constexpr DateSerial AddDays(DateSerial serial, std::int64_t days) {
  namespace in = day_number_internal;
  return in::Wrap(static_cast<in::i64>(static_cast<in::u64>(static_cast<in::i64>(serial)) +
                                       static_cast<in::u64>(days)));
}

constexpr std::int32_t DayOfYear(DateSerial serial) {
  namespace in = day_number_internal;
  const MarchDate d = MarchDateOf(serial);
  const std::int32_t day = d.day_of_year;
  // 1 January is day 306 of the March year; 1 March is day 60 of a common year.
  return in::InJanuaryOrFebruary(d.day_of_year) ? day - 305 : day + 60 + in::BeginsInLeapYear(d);
}

constexpr std::int32_t DaysToYearEnd(DateSerial serial) {
  namespace in = day_number_internal;
  const MarchDate d = MarchDateOf(serial);
  const std::int32_t day = d.day_of_year;
  // 31 December is day 305 of the March year; the year after it ends on the
  // last day of the February.
  return in::InJanuaryOrFebruary(d.day_of_year) ? 671 + in::EndsInLeapFebruary(d) - day : 306 - day;
}

constexpr int MonthsAhead::DaysTo(int months) const {
  namespace in = day_number_internal;
  const int later = march_month + months;
  return in::kMonthStarts[later] - in::kMonthStarts[march_month] + (leap_february && later >= 12);
}

constexpr MonthsAhead MonthsAheadOf(DateSerial serial) {
  namespace in = day_number_internal;
  const MarchDate d = MarchDateOf(serial);
  const auto month = static_cast<int>(in::MonthAndDay(d.day_of_year) >> 16) - 3;
  return {month, in::EndsInLeapFebruary(d)};
}

}  // namespace daykit::runtime
