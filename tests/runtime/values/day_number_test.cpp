// Day numbers against Howard Hinnant's date library, used here only as the
// independent reference.
#include "runtime/values/day_number.h"

#include <date/date.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

namespace daykit::runtime {
namespace {

// Serial 0 is 28 December 1800 in the reference's count of days.
const date::sys_days kOrigin = date::sys_days{date::year{1800} / 12 / 28};

std::int64_t ReferenceSerial(int year, unsigned month, unsigned day) {
  const date::sys_days d{date::year{year} / month / day};
  return (d - kOrigin).count();
}

TEST(DayNumber, PinnedOrigin) {
  struct Case {
    int year, month, day;
    DateSerial serial;
  } cases[] = {
      {1800, 12, 28, 0},      {1801, 1, 1, 4},     {1993, 1, 3, 70133},
      {2099, 12, 31, 109211}, {2024, 1, 5, 81457}, {1800, 12, 27, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DATE(c.month, c.day, c.year), c.serial) << c.year << "-" << c.month << "-" << c.day;
    const CivilDate civil = CivilFromSerial(c.serial);
    EXPECT_EQ(civil.year, c.year);
    EXPECT_EQ(civil.month, c.month);
    EXPECT_EQ(civil.day, c.day);
  }
  EXPECT_EQ(Weekday(70133), 0);  // 3 January 1993, a Sunday
  EXPECT_GT(DATE(1, 1, 1801), 0);
}

// Every day of years -10000 .. 10000: conversion both ways, weekday, and the
// DAY / MONTH / YEAR services, against the reference.
TEST(DayNumber, ExhaustiveSweepAgreesWithReference) {
  const date::sys_days first{date::year{-10000} / 1 / 1};
  const date::sys_days last{date::year{10000} / 12 / 31};
  DateSerial serial = static_cast<DateSerial>((first - kOrigin).count());
  int failures = 0;
  for (date::sys_days d = first; d <= last && failures < 10; d += date::days{1}, ++serial) {
    const date::year_month_day ymd{d};
    const int y = static_cast<int>(ymd.year());
    const int m = static_cast<int>(static_cast<unsigned>(ymd.month()));
    const int dd = static_cast<int>(static_cast<unsigned>(ymd.day()));
    const CivilDate civil = CivilFromSerial(serial);
    const int weekday = static_cast<int>(date::weekday{d}.c_encoding());
    const bool ok = civil.year == y && civil.month == m && civil.day == dd &&
                    DATE(m, dd, y) == serial && DayNumberFromCivil(y, m, dd) == serial &&
                    Weekday(serial) == weekday && DAY(serial) == dd && MONTH(serial) == m &&
                    YEAR(serial) == y;
    if (!ok) {
      ++failures;
      ADD_FAILURE() << "serial " << serial << " reference " << y << "-" << m << "-" << dd << " got "
                    << civil.year << "-" << civil.month << "-" << civil.day;
    }
  }
}

// The reference's date of any serial: the Gregorian calendar repeats every 400
// years of 146097 days, so the serial is reduced into the reference's range and
// the whole cycles added back to the year.
struct ReferenceDate {
  std::int64_t year;
  int month, day, weekday;
};
ReferenceDate ReferenceOf(std::int64_t serial) {
  const std::int64_t cycles = serial >= 0 ? serial / 146097 : (serial - 146096) / 146097;
  const date::sys_days d = kOrigin + date::days{static_cast<int>(serial - cycles * 146097)};
  const date::year_month_day ymd{d};
  return {
      static_cast<int>(ymd.year()) + 400 * cycles,
      static_cast<int>(static_cast<unsigned>(ymd.month())),
      static_cast<int>(static_cast<unsigned>(ymd.day())),
      static_cast<int>(date::weekday{kOrigin + date::days{static_cast<int>(((serial % 7) + 7) % 7)}}
                           .c_encoding())};
}

// Random serials over the whole int32 range, extremes included: the date
// matches the reference and converts back.
TEST(DayNumber, EveryInt32SerialRoundTrips) {
  std::mt19937_64 rng(20240105);
  std::uniform_int_distribution<std::int32_t> any(std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max());
  std::vector<DateSerial> serials = {std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::min() + 1,
                                     std::numeric_limits<std::int32_t>::max(),
                                     std::numeric_limits<std::int32_t>::max() - 1,
                                     -1,
                                     0,
                                     1};
  for (int i = 0; i < 200000; ++i) serials.push_back(any(rng));
  for (DateSerial s : serials) {
    const CivilDate c = CivilFromSerial(s);
    const ReferenceDate ref = ReferenceOf(s);
    ASSERT_EQ(c.year, ref.year) << s;
    ASSERT_EQ(c.month, ref.month) << s;
    ASSERT_EQ(c.day, ref.day) << s;
    ASSERT_EQ(Weekday(s), ref.weekday) << s;
    ASSERT_EQ(DayNumberFromCivil(c.year, c.month, c.day), s);
    ASSERT_EQ(DATE(c.month, c.day, c.year), s);
  }
  // The extremes, worked out once by hand.
  const CivilDate top = CivilFromSerial(std::numeric_limits<std::int32_t>::max());
  const CivilDate bottom = CivilFromSerial(std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(top.year, 5881411);
  EXPECT_EQ(top.month, 7);
  EXPECT_EQ(top.day, 8);
  EXPECT_EQ(bottom.year, -5877810);
  EXPECT_EQ(bottom.month, 6);
  EXPECT_EQ(bottom.day, 18);
}

TEST(DayNumber, DateCarries) {
  struct Case {
    int month, day, year;
    int y, m, d;  // the date it names
  } cases[] = {
      {13, 1, 2023, 2024, 1, 1},    // month 13 is January of the next year
      {13, 0, 2023, 2023, 12, 31},  // with day 0: the last day of December
      {1, 0, 2024, 2023, 12, 31},   // day 0 is the previous month's last day
      {3, 0, 2024, 2024, 2, 29},    // ... in a leap year
      {3, 0, 2023, 2023, 2, 28},   {4, 31, 2023, 2023, 5, 1},  // day 31 of a 30-day month
      {2, 31, 2024, 2024, 3, 2},                               // 31 February, leap year
      {2, 31, 2023, 2023, 3, 3},                               // 31 February, common year
      {2, 29, 1900, 1900, 3, 1},                               // 1900 is not a leap year
      {2, 29, 2000, 2000, 2, 29},                              // 2000 is
      {0, 1, 2024, 2023, 12, 1},  // month 0 is December of the year before
      {25, 1, 2023, 2025, 1, 1},  // months carry over several years
      {-11, 1, 2023, 2022, 1, 1},  {1, 366, 2024, 2024, 12, 31},  // days carry over many months
      {1, -364, 2024, 2023, 1, 1},
  };
  for (const Case& c : cases) {
    const std::int64_t expected = ReferenceSerial(c.y, c.m, c.d);
    EXPECT_EQ(DATE(c.month, c.day, c.year), expected)
        << "DATE(" << c.month << ", " << c.day << ", " << c.year << ")";
  }
}

// DATE takes any ints: the exact day number, wrapped modulo 2^32.
TEST(DayNumber, DateOfAnyArgumentsWraps) {
  std::mt19937_64 rng(7);
  std::uniform_int_distribution<int> any(std::numeric_limits<int>::min(),
                                         std::numeric_limits<int>::max());
  for (int i = 0; i < 100000; ++i) {
    const int month = any(rng), day = any(rng), year = any(rng);
    // Reference: the months carried by hand, the year reduced to 0..399 plus
    // whole 400-year cycles of 146097 days, the rest counted by the reference.
    const std::int64_t m0 = static_cast<std::int64_t>(month) - 1;
    std::int64_t y = year + (m0 >= 0 ? m0 / 12 : (m0 - 11) / 12);
    const int m = static_cast<int>(((m0 % 12) + 12) % 12) + 1;
    const std::int64_t cycles = y >= 0 ? y / 400 : (y - 399) / 400;
    const int rest = static_cast<int>(y - cycles * 400);
    const std::int64_t first = ReferenceSerial(rest, static_cast<unsigned>(m), 1) + cycles * 146097;
    const std::int64_t exact = first + day - 1;
    const auto wrapped = static_cast<std::int32_t>(static_cast<std::uint32_t>(exact));
    ASSERT_EQ(DATE(month, day, year), wrapped) << month << " " << day << " " << year;
  }
}

TEST(DayNumber, AddDaysWrapsAtTheEnds) {
  constexpr DateSerial kMax = std::numeric_limits<DateSerial>::max();
  constexpr DateSerial kMin = std::numeric_limits<DateSerial>::min();
  EXPECT_EQ(AddDays(kMax, 1), kMin);
  EXPECT_EQ(AddDays(kMin, -1), kMax);
  EXPECT_EQ(AddDays(0, std::int64_t{1} << 32), 0);
  EXPECT_EQ(AddDays(100, -7), 93);
}

TEST(DayNumber, WeekdayIsTheFlooredRemainder) {
  for (std::int64_t s :
       {-15LL, -8LL, -7LL, -1LL, 0LL, 1LL, 6LL, 7LL, 2147483647LL, -2147483648LL}) {
    const std::int64_t floored = ((s % 7) + 7) % 7;
    EXPECT_EQ(Weekday(static_cast<DateSerial>(s)), floored) << s;
  }
}

}  // namespace
}  // namespace daykit::runtime
