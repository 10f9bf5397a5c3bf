// The one pair of conversions between serials and civil dates, after the
// Neri-Schneider "Euclidean affine" formulation, done in 64-bit unsigned
// arithmetic so that every int32_t serial and every year of +-2^32 is exact.
//
// Internally days count from 1 March of a shifted year 0: moving the year start
// to March puts 29 February at the end of the year, and the shift keeps every
// intermediate value positive so that plain unsigned division is floored.
#include "runtime/day_number.h"

namespace daykit::runtime {
namespace {

using u64 = std::uint64_t;
using i64 = std::int64_t;

// Shift of the calendar, in 400-year cycles: years down to -kShiftYears + 1 stay
// positive inside (kShiftYears > 2^32 + 2^28, the widest year DATE can reach).
constexpr u64 kCycles = 12'000'000;
constexpr u64 kShiftYears = 400 * kCycles;
constexpr u64 kDaysPerCycle = 146'097;
// Days from 1 March of shifted year 0 to serial 0 (28 December 1800).
// 1 March 0000 to 1 January 1970 is 719468 days; 28 December 1800 is 61730
// days before 1 January 1970.
constexpr u64 kSerialZero = kDaysPerCycle * kCycles + 719'468 - 61'730;

}  // namespace

CivilDate CivilFromSerial(DateSerial serial) {
  const u64 n = static_cast<u64>(static_cast<i64>(serial) + static_cast<i64>(kSerialZero));
  // Century and day of the century.
  const u64 n1 = 4 * n + 3;
  const u64 century = n1 / kDaysPerCycle;
  const u64 day_of_century = (n1 % kDaysPerCycle) / 4;
  // Year of the century and day of the year (from 1 March), by one multiply.
  const u64 n2 = 4 * day_of_century + 3;
  const u64 p2 = 2'939'745 * n2;
  const u64 year_of_century = p2 >> 32;
  const u64 day_of_year = (p2 & 0xFFFF'FFFFu) / 2'939'745 / 4;
  // Month (3..14) and day of the month.
  const u64 n3 = 2141 * day_of_year + 197'913;
  const u64 month = n3 >> 16;
  const u64 day = (n3 & 0xFFFFu) / 2141;
  const u64 january_or_february = day_of_year >= 306;
  const u64 year = 100 * century + year_of_century + january_or_february;
  CivilDate out;
  out.year = static_cast<std::int32_t>(static_cast<i64>(year) - static_cast<i64>(kShiftYears));
  out.month = static_cast<std::int32_t>(month - 12 * january_or_february);
  out.day = static_cast<std::int32_t>(day + 1);
  return out;
}

std::int64_t DayNumberFromCivil(std::int64_t year, int month, int day) {
  const u64 january_or_february = month <= 2;
  const u64 y = static_cast<u64>(year + static_cast<i64>(kShiftYears)) - january_or_february;
  const u64 m = static_cast<u64>(month) + 12 * january_or_february;
  const u64 century = y / 100;
  const u64 year_days = 1461 * y / 4 - century + century / 4;
  const u64 month_days = (979 * m - 2919) / 32;
  const u64 n = year_days + month_days + static_cast<u64>(day - 1);
  return static_cast<i64>(n) - static_cast<i64>(kSerialZero);
}

namespace {

// Day numbers past the ends of int32_t wrap modulo 2^32 (well defined since C++20).
DateSerial Wrap(std::int64_t day_number) {
  return static_cast<DateSerial>(static_cast<std::uint32_t>(static_cast<u64>(day_number)));
}

}  // namespace

DateSerial DATE(int month, int day, int year) {
  // Month carry, floored: month 13 is January of the next year, 0 December of
  // the previous one.
  const i64 m0 = static_cast<i64>(month) - 1;
  i64 carry = m0 / 12;
  i64 m = m0 % 12;
  const i64 negative = m < 0;
  carry -= negative;
  m += 12 * negative;
  const i64 first = DayNumberFromCivil(static_cast<i64>(year) + carry, static_cast<int>(m + 1), 1);
  return Wrap(first + static_cast<i64>(day) - 1);
}

int DAY(DateSerial serial) {
  return CivilFromSerial(serial).day;
}
int MONTH(DateSerial serial) {
  return CivilFromSerial(serial).month;
}
int YEAR(DateSerial serial) {
  return CivilFromSerial(serial).year;
}

int Weekday(DateSerial serial) {
  const int r = serial % 7;
  return r + 7 * (r < 0);
}

DateSerial AddDays(DateSerial serial, std::int64_t days) {
  return Wrap(static_cast<std::int64_t>(static_cast<u64>(static_cast<std::int64_t>(serial)) +
                                        static_cast<u64>(days)));
}

}  // namespace daykit::runtime
