// The conversions are inline (day_number.h); these fixed points are
// checked once here, at compile time, so a slip in a constant fails the build.
#include "runtime/values/day_number.h"

#include <cstdint>
#include <limits>

namespace daykit::runtime {
namespace {

constexpr bool Is(CivilDate c, int year, int month, int day) {
  return c.year == year && c.month == month && c.day == day;
}

constexpr DateSerial kFirst = std::numeric_limits<DateSerial>::min();
constexpr DateSerial kLast = std::numeric_limits<DateSerial>::max();

static_assert(Is(CivilFromSerial(0), 1800, 12, 28));
static_assert(Is(CivilFromSerial(-1), 1800, 12, 27));
static_assert(DATE(1, 1, 1801) == 4 && DATE(1, 3, 1993) == 70133);
static_assert(DATE(12, 31, 2099) == 109211 && Is(CivilFromSerial(109211), 2099, 12, 31));
// In C++ -1 % 7 is -1, so the negative case adds 7 and gives 6, Saturday.
static_assert(Weekday(70133) == 0 && Weekday(-1) == 6);
static_assert(Is(CivilFromSerial(kLast), 5881411, 7, 8));
// Adding kSerialShift turns the lowest serial into 799990, so the unsigned divisions start from a
// positive count.
static_assert(Is(CivilFromSerial(kFirst), -5877810, 6, 18));
static_assert(DayNumberFromCivil(5881411, 7, 8) == kLast);
static_assert(DayNumberFromCivil(-5877810, 6, 18) == kFirst);
static_assert(DayOfYear(DATE(12, 31, 2024)) == 366 && DaysToYearEnd(DATE(1, 1, 2023)) == 365);
// Both dates are day 0 of their March year: century 20 is divisible by 4 and adds a leap day, 19
// is not.
static_assert(DayOfYear(DATE(3, 1, 2000)) == 61 && DayOfYear(DATE(3, 1, 1900)) == 60);
// November is month 8 counted from March, so the table gives 365 - 245 = 120, plus 1 for 29
// February 2024.
static_assert(MonthsAheadOf(DATE(11, 30, 2023)).DaysTo(4) == 30 + 31 + 31 + 29);

// The 64-bit conversions agree with the serials' and reach past them.
constexpr bool Is(CivilDay c, std::int64_t year, int month, int day) {
  return c.year == year && c.month == month && c.day == day;
}
static_assert(Is(CivilFromDayNumber(0), 1800, 12, 28) && Is(CivilFromDayNumber(-1), 1800, 12, 27));
static_assert(Is(CivilFromDayNumber(kLast), 5881411, 7, 8));
static_assert(Is(CivilFromDayNumber(kFirst), -5877810, 6, 18));
// One day past the last serial continues to 9 July, where AddDays would wrap to kFirst.
static_assert(Is(CivilFromDayNumber(std::int64_t{kLast} + 1), 5881411, 7, 9));
// A year's first day cannot come after a day within it, which bounds the result at the top of the
// range.
static_assert(DayNumberFromCivil(CivilFromDayNumber((std::int64_t{1} << 50) - 1).year, 1, 1) <
              (std::int64_t{1} << 50));
static_assert(WeekdayOfDayNumber(70133) == 0 && WeekdayOfDayNumber(-1) == 6);
static_assert(DaysInMonth(2024, 2) == 29 && DaysInMonth(1900, 2) == 28 &&
              DaysInMonth(2000, 2) == 29);

}  // namespace
}  // namespace daykit::runtime
