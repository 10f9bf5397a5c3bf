#include <gtest/gtest.h>

#include <random>

#include "dates/dates.h"
#include "testing/test_clock.h"
#include "tests/dates/reference.h"

namespace daykit::dates {
namespace {

using testing::SerialOf;

TEST(YearArithmetic, SinceBoyAndDaysEoyExamples) {
  EXPECT_EQ(SinceBOY(SerialOf(2024, 12, 31), 0), 366);
  EXPECT_EQ(SinceBOY(SerialOf(2023, 12, 31), 0), 365);
  EXPECT_EQ(SinceBOY(SerialOf(2023, 1, 1), 0), 1);
  EXPECT_EQ(DaysEoy(SerialOf(2023, 1, 1), 0), 365);
  EXPECT_EQ(DaysEoy(SerialOf(2023, 12, 31), 0), 1);
}

// Day of the year and days left against the reference, over random serials of
// the whole int32 range (the years of the extremes reach past it): the pair
// always adds up to the year's length + 1.
TEST(YearArithmetic, SinceBoyAndDaysEoyAgreeWithReference) {
  std::mt19937_64 rng(17);
  std::uniform_int_distribution<DateSerial> any(INT32_MIN, INT32_MAX);
  std::vector<DateSerial> serials = {INT32_MIN, INT32_MAX, 0, -1};
  for (int i = 0; i < 200000; ++i) serials.push_back(any(rng));
  for (DateSerial s : serials) {
    const testing::Reduced r = testing::Reduce(s);
    const date::sys_days day = testing::DayOf(r.serial);
    const date::year y = date::year_month_day{day}.year();
    const int day_of_year = (day - date::sys_days{y / 1 / 1}).count() + 1;
    const int length = y.is_leap() ? 366 : 365;
    ASSERT_EQ(SinceBOY(s, 0), day_of_year) << s;
    ASSERT_EQ(DaysEoy(s, 0), length - day_of_year + 1) << s;
  }
}

TEST(YearArithmetic, DaysBetween) {
  struct Case {
    DateSerial date, other;
    std::int16_t span;
  } cases[] = {
      {100, 100, 1},
      {99, 100, 0},
      {98, 100, -1},
      {110, 100, 11},
      {100, 110, -9},
      {40100, 100, -25535},  // 40001 - 65536
      {32866, 100, 32767},
      {32867, 100, -32768},
      {INT32_MAX, -1, 1},         // 2^31 + 1, modulo 65536
      {INT32_MIN, INT32_MAX, 2},  // 2 - 2^32, modulo 65536
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DaysBetween(c.date, c.other, 0), c.span) << c.date << " " << c.other;
  }
  // Swapping the two dates of a span of n + 1 days gives 1 - n.
  std::mt19937 rng(2);
  std::uniform_int_distribution<DateSerial> any(-40000, 40000);
  for (int i = 0; i < 1000; ++i) {
    const DateSerial a = any(rng), b = any(rng);
    const std::int64_t n = static_cast<std::int64_t>(a) - b;
    ASSERT_EQ(DaysBetween(a, b, 0), static_cast<std::int16_t>(n + 1));
    ASSERT_EQ(DaysBetween(b, a, 0), static_cast<std::int16_t>(1 - n));
  }
}

TEST(YearArithmetic, TodayFlagReplacesItsArgument) {
  const DateSerial today = SerialOf(2024, 3, 1);
  testing::SetToday(today);
  for (Flag f : {1, 2, 255}) {
    EXPECT_EQ(SinceBOY(-999999, f), 61);
    EXPECT_EQ(DaysEoy(-999999, f), 306);
    EXPECT_EQ(DaysBetween(today + 9, 12345, f), 10);
  }
  EXPECT_EQ(DaysBetween(today + 9, today + 9, 0), 1);
  testing::SetToday(testing::kDefaultToday);
}

TEST(YearArithmetic, Rdate) {
  struct Case {
    DateSerial date, low, high;
    std::uint8_t in;
  } cases[] = {
      {5, 5, 5, 1},
      {5, 4, 6, 1},
      {4, 5, 6, 0},
      {7, 5, 6, 0},
      {5, 6, 5, 0},
      {-3, -5, -1, 1},
      {INT32_MIN, INT32_MIN, INT32_MAX, 1},
      {INT32_MAX, INT32_MIN, INT32_MAX, 1},
      {0, 1, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(RDATE(c.date, c.low, c.high), c.in);
}

// Quarter bounds as the reference computes them: the first of the month k * 3
// months on, plus the start's day of the month less one (so a day the month
// lacks runs into the next month).
std::int64_t ReferenceBound(const date::year_month_day& s, int k) {
  const date::year_month first = date::year_month{s.year(), s.month()} + date::months{3 * k};
  const date::sys_days d =
      date::sys_days{first / 1} + date::days{static_cast<unsigned>(s.day()) - 1};
  return (d - testing::kOrigin).count();
}

TEST(QuarterYear, WorkedBounds) {
  struct Row {
    int y;
    unsigned m, d;
    Flag calendar;
    int bounds[4][3];  // y, m, d of bounds 1 to 4
  } rows[] = {
      {2023, 1, 1, 1, {{2023, 4, 1}, {2023, 7, 1}, {2023, 10, 1}, {2024, 1, 1}}},
      {2023, 7, 1, 0, {{2023, 10, 1}, {2024, 1, 1}, {2024, 4, 1}, {2024, 7, 1}}},
      {2023, 1, 31, 0, {{2023, 5, 1}, {2023, 7, 31}, {2023, 10, 31}, {2024, 1, 31}}},
      {2023, 11, 30, 0, {{2024, 3, 1}, {2024, 5, 30}, {2024, 8, 30}, {2024, 11, 30}}},
  };
  for (const Row& row : rows) {
    const DateSerial s = SerialOf(row.y, row.m, row.d);
    // With the calendar flag the fiscal start is ignored.
    const DateSerial fiscal = row.calendar ? -777 : s;
    DateSerial b[4];
    for (int k = 0; k < 4; ++k) {
      b[k] = SerialOf(row.bounds[k][0], static_cast<unsigned>(row.bounds[k][1]),
                      static_cast<unsigned>(row.bounds[k][2]));
    }
    const auto q = [&](DateSerial d) { return int{QuarterYear(d, fiscal, row.calendar)}; };
    if (!row.calendar) {
      EXPECT_EQ(q(s - 1), 99) << row.m << "/" << row.d;
    }
    EXPECT_EQ(q(s), 1);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(q(b[k] - 1), k + 1) << row.y << "-" << row.m << "-" << row.d << " bound " << k + 1;
      EXPECT_EQ(q(b[k]), k == 3 ? (row.calendar ? 1 : 99) : k + 2)
          << row.y << "-" << row.m << "-" << row.d << " bound " << k + 1;
    }
  }
}

TEST(QuarterYear, Examples) {
  EXPECT_EQ(QuarterYear(SerialOf(2023, 3, 31), 0, 1), 1);
  EXPECT_EQ(QuarterYear(SerialOf(2023, 4, 1), 0, 1), 2);
  EXPECT_EQ(QuarterYear(SerialOf(2023, 12, 31), 0, 255), 4);
  const DateSerial july = SerialOf(2023, 7, 1);
  EXPECT_EQ(QuarterYear(july, july, 0), 1);
  EXPECT_EQ(QuarterYear(SerialOf(2023, 10, 1), july, 0), 2);
  EXPECT_EQ(QuarterYear(SerialOf(2024, 6, 30), july, 0), 4);
  EXPECT_EQ(QuarterYear(SerialOf(2024, 7, 1), july, 0), 99);
  EXPECT_EQ(QuarterYear(SerialOf(2023, 6, 30), july, 0), 99);
}

// Random fiscal starts and dates around their year, against the reference.
TEST(QuarterYear, AgreesWithReference) {
  std::mt19937 rng(23);
  std::uniform_int_distribution<DateSerial> start(SerialOf(-3000, 1, 1), SerialOf(3000, 1, 1));
  std::uniform_int_distribution<int> offset(-40, 420);
  for (int i = 0; i < 100000; ++i) {
    const DateSerial s = start(rng);
    const DateSerial d = s + offset(rng);
    const date::year_month_day ymd{testing::DayOf(s)};
    int expected = 99;
    if (d >= s) {
      for (int k = 1; k <= 4; ++k) {
        if (d < ReferenceBound(ymd, k)) {
          expected = k;
          break;
        }
      }
    }
    ASSERT_EQ(QuarterYear(d, s, 0), expected) << s << " " << d;
  }
}

// Every fiscal start of a 400-year cycle and of the first and last 2000 serials:
// each quarter ends the day before its reference bound, and the year after the
// fourth. Near the ends the bounds lie past int32; the reference sees the start
// moved by whole cycles.
TEST(QuarterYear, EveryStartAgreesWithReferenceBounds) {
  std::vector<DateSerial> starts;
  for (DateSerial s = SerialOf(1900, 1, 1); s < SerialOf(2300, 1, 1); ++s) starts.push_back(s);
  for (DateSerial k = 0; k < 2000; ++k) {
    starts.push_back(INT32_MIN + k);
    starts.push_back(INT32_MAX - k);
  }
  for (DateSerial s : starts) {
    const testing::Reduced r = testing::Reduce(s);
    const date::year_month_day ymd{testing::DayOf(r.serial)};
    const auto q = [&](std::int64_t d) {
      return d < INT32_MIN || d > INT32_MAX ? -1
                                            : int{QuarterYear(static_cast<DateSerial>(d), s, 0)};
    };
    ASSERT_EQ(q(std::int64_t{s} - 1), std::int64_t{s} > INT32_MIN ? 99 : -1) << s;
    ASSERT_EQ(q(s), 1) << s;
    for (int k = 1; k <= 4; ++k) {
      const std::int64_t bound = ReferenceBound(ymd, k) - r.serial + s;
      const int before = q(bound - 1), at = q(bound);
      if (before != -1) {
        ASSERT_EQ(before, k) << s << " bound " << k;
      }
      if (at != -1) {
        ASSERT_EQ(at, k == 4 ? 99 : k + 1) << s << " bound " << k;
      }
    }
  }
}

// Near the ends of the range the bounds and year starts lie past int32; the
// quarters still come out of the true calendar.
TEST(QuarterYear, EndsOfTheRange) {
  // The calendar year of any serial gives 1 to 4, and the quarter of its month.
  for (DateSerial s : {INT32_MIN, INT32_MIN + 100, INT32_MAX, INT32_MAX - 100}) {
    const date::year_month_day ymd{testing::DayOf(testing::Reduce(s).serial)};
    const int quarter = (static_cast<unsigned>(ymd.month()) - 1) / 3 + 1;
    EXPECT_EQ(QuarterYear(s, 0, 1), quarter) << s;
  }
  // A fiscal year starting at the last serial: quarter 1, and nothing after it.
  EXPECT_EQ(QuarterYear(INT32_MAX, INT32_MAX, 0), 1);
  EXPECT_EQ(QuarterYear(INT32_MIN, INT32_MAX, 0), 99);
  // A fiscal year starting at the first serial covers the serials after it.
  EXPECT_EQ(QuarterYear(INT32_MIN, INT32_MIN, 0), 1);
  EXPECT_EQ(QuarterYear(INT32_MIN + 300, INT32_MIN, 0), 4);
  EXPECT_EQ(QuarterYear(INT32_MIN + 400, INT32_MIN, 0), 99);
}

}  // namespace
}  // namespace daykit::dates
