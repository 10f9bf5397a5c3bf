// daykit.hpp against the library of one edition, with <chrono> as the oracle.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>

#include "daykit.hpp"
#include "tests/support/test_clock.h"

namespace {

using namespace std::chrono;

TEST(DaykitHpp, SerialsAndDaysConvertBothWays) {
  struct Row {
    DateSerial serial;
    year_month_day day;
  };
  const Row rows[] = {
      {-1, 1800y / December / 27},  {0, 1800y / December / 28},   {4, 1801y / January / 1},
      {70133, 1993y / January / 3}, {81457, 2024y / January / 5}, {109211, 2099y / December / 31},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(year_month_day{daykit::ToSysDays(row.serial)}, row.day) << row.serial;
    EXPECT_EQ(daykit::ToSerial(row.day), row.serial) << row.serial;
  }
}

TEST(DaykitHpp, OnlyDaysInsideTheSerialRangeHaveASerial) {
  constexpr DateSerial kMin = std::numeric_limits<DateSerial>::min();
  constexpr DateSerial kMax = std::numeric_limits<DateSerial>::max();
  static_assert(daykit::ToSerial(daykit::ToSysDays(kMin)) == kMin);
  static_assert(daykit::ToSerial(daykit::ToSysDays(kMax)) == kMax);
  EXPECT_EQ(daykit::ToSerial(daykit::ToSysDays(kMin) - days{1}), std::nullopt);
  EXPECT_EQ(daykit::ToSerial(daykit::ToSysDays(kMax) + days{1}), std::nullopt);
}

// Every day from 1801 to 2099: the texts keep their full width and name the
// weekday, month, day and year that <chrono> finds for the same day.
TEST(DaykitHpp, TextsNameTheDayChronoFinds) {
  const char* const weekdays[] = {"Sunday   ", "Monday   ", "Tuesday  ", "Wednesday",
                                  "Thursday ", "Friday   ", "Saturday "};
  const char* const months[] = {"January  ", "Feburary ", "March    ", "April    ",
                                "May      ", "June     ", "July     ", "August   ",
                                "September", "October  ", "November ", "December "};
  int mismatches = 0;
  for (DateSerial serial = 4; serial <= 109211 && mismatches < 5; ++serial) {
    const sys_days day = daykit::ToSysDays(serial);
    const year_month_day ymd{day};
    const std::string day_name = weekdays[std::chrono::weekday{day}.c_encoding()];
    const std::string month_name = months[static_cast<unsigned>(ymd.month()) - 1];
    std::string text = std::to_string(static_cast<unsigned>(ymd.day())) + "-" +
                       month_name.substr(0, 3) + "-" + std::to_string(static_cast<int>(ymd.year()));
    text.resize(11, ' ');

    const bool ok = daykit::DayName(serial) == day_name &&
                    daykit::DayName(serial, true) == day_name.substr(0, 3) &&
                    daykit::MonthName(serial) == month_name &&
                    daykit::MonthName(serial, true) == month_name.substr(0, 3) &&
                    daykit::DateText(serial) == text;
    if (!ok) {
      ++mismatches;
      ADD_FAILURE() << "serial " << serial << ": [" << daykit::DayName(serial) << "] ["
                    << daykit::MonthName(serial) << "] [" << daykit::DateText(serial)
                    << "], expected [" << day_name << "] [" << month_name << "] [" << text << "]";
    }
  }
}

TEST(DaykitHpp, TodayTextIsTodaysDate) {
  daykit::testing::SetToday(109211);
  EXPECT_EQ(daykit::TodayText(), "31-Dec-2099");
  daykit::testing::SetToday(daykit::testing::kDefaultToday);
  EXPECT_EQ(daykit::TodayText(), "5-Jan-2024 ");
}

TEST(DaykitHpp, ToStringStopsAtTheTwelfthByte) {
  DaykitText unterminated;
  std::string("ABCDEFGHIJKLMNOP").copy(unterminated.text, sizeof unterminated.text);
  EXPECT_EQ(daykit::ToString(unterminated), "ABCDEFGHIJKL");
}

// The first day of quarter k + 1 of the year starting on `start`: 3k months
// on, a day the month lacks running into the next month, as <chrono> converts
// such a year_month_day.
sys_days QuarterStart(const year_month_day& start, int k) {
  const year_month month = start.year() / start.month() + months{3 * k};
  return sys_days{month.year() / month.month() / start.day()};
}

// Every day from 1801 to 2099 through the sys_days wrappers, each against
// what <chrono> finds for the same day.
TEST(DaykitHpp, DayArithmeticAgreesWithChrono) {
  int mismatches = 0;
  const auto expect = [&](bool ok, const year_month_day& day, const char* what) {
    if (ok || ++mismatches > 5) return;
    ADD_FAILURE() << what << " of " << static_cast<int>(day.year()) << "-"
                  << static_cast<unsigned>(day.month()) << "-" << static_cast<unsigned>(day.day());
  };
  for (sys_days day = 1801y / January / 1; day <= sys_days{2099y / December / 31}; day += days{1}) {
    const year_month_day ymd{day};
    const sys_days first = ymd.year() / January / 1, last = ymd.year() / December / 31;
    expect(daykit::DayOfYear(day) == (day - first).count() + 1, ymd, "DayOfYear");
    expect(daykit::DaysLeftInYear(day) == (last - day).count() + 1, ymd, "DaysLeftInYear");
    expect(daykit::CalendarQuarter(day) == (static_cast<int>(unsigned{ymd.month()}) - 1) / 3 + 1,
           ymd, "CalendarQuarter");
    expect(daykit::DayName(day) == daykit::DayName(*daykit::ToSerial(day)), ymd, "DayName");
    expect(daykit::MonthName(day, true) == daykit::MonthName(*daykit::ToSerial(day), true), ymd,
           "MonthName");
    expect(daykit::DateText(day) == daykit::DateText(*daykit::ToSerial(day)), ymd, "DateText");
    // Saturday moves on two days, Sunday one.
    const auto weekend = [](sys_days d) {
      const unsigned wd = weekday{d}.c_encoding();
      return d + days{wd == 6 ? 2 : wd == 0 ? 1 : 0};
    };
    expect(daykit::NextBusinessDay(day) == weekend(day + days{1}), ymd, "NextBusinessDay");
    expect(daykit::BusinessDay(day, -10) == weekend(day - days{10}), ymd, "BusinessDay");
  }
  EXPECT_EQ(mismatches, 0);
}

// Random spans and fiscal years: the counts, range tests and quarters
// against <chrono> and a plain walk over the days.
TEST(DaykitHpp, SpansAndQuartersAgreeWithChrono) {
  std::mt19937 random(20240105);
  std::uniform_int_distribution<int> serials(4, 109211 - 400), lengths(-30, 400);
  for (int k = 0; k < 3000; ++k) {
    const sys_days a = daykit::ToSysDays(serials(random));
    const sys_days b = a + days{lengths(random)};
    SCOPED_TRACE(std::to_string((b - a).count()) + " days from serial " +
                 std::to_string(*daykit::ToSerial(a)));
    EXPECT_EQ(daykit::DaysBetween(b, a), (b - a).count() + 1);
    int tuesday_to_saturday = 0;
    for (sys_days d = a; d <= b; d += days{1}) {
      const unsigned wd = weekday{d}.c_encoding();
      tuesday_to_saturday += wd != 0 && wd != 1;
    }
    EXPECT_EQ(daykit::WorkDays(a, b), tuesday_to_saturday);
    const sys_days middle = a + days{(b - a).count() / 2};
    EXPECT_EQ(daykit::InRange(middle, a, b), a <= b);
    EXPECT_EQ(daykit::InRange(b + days{1}, a, b), false);
    EXPECT_EQ(daykit::InRange(a, a, b), a <= b);

    const year_month_day start{a};
    const std::optional<int> quarter = daykit::Quarter(b, a);
    std::optional<int> expected;
    for (int q = 0; q < 4; ++q) {
      if (b >= QuarterStart(start, q) && b < QuarterStart(start, q + 1)) expected = q + 1;
    }
    EXPECT_EQ(quarter, expected);
  }
}

TEST(DaykitHpp, NumbersPassThrough) {
  struct Clock {
    std::int32_t hhmm, hours;
  };
  for (const Clock& row : {Clock{1030, 1050}, Clock{845, 875}, Clock{5, 8}, Clock{2359, 2398},
                           Clock{0, 0}, Clock{1075, 1125}, Clock{-930, -950}}) {
    EXPECT_EQ(daykit::ClockToHours(row.hhmm), row.hours) << row.hhmm;
  }
  struct Round {
    double value, unit, rounded;
  };
  for (const Round& row :
       {Round{7, 5, 5}, Round{7.5, 5, 10}, Round{-12.5, 1, -13}, Round{0.57, 0.01, 0.57},
        Round{1234.567, 0.05, 1234.55}, Round{3, 0, 0}}) {
    EXPECT_EQ(daykit::RoundOff(row.value, row.unit), row.rounded) << row.value << " " << row.unit;
  }
}

// Without a window the popups give their defined results: the calendar its
// start date (today for a start outside 1801..2099), the calculator 0.
TEST(DaykitHpp, PopupsGiveTheirDefinedResults) {
  EXPECT_EQ(daykit::PickDate(2024y / March / 15), sys_days{2024y / March / 15});
  EXPECT_EQ(daykit::PickDate(1700y / January / 1),
            daykit::ToSysDays(daykit::testing::kDefaultToday));
  EXPECT_EQ(daykit::Calculate(), 0.0);
}

// A day without a serial stops before the library is called.
TEST(DaykitHpp, DaysWithoutASerialThrow) {
  const sys_days past_the_end = daykit::ToSysDays(std::numeric_limits<DateSerial>::max()) + days{1};
  const sys_days ok = 2024y / January / 5;
  EXPECT_THROW(daykit::DayOfYear(past_the_end), std::out_of_range);
  EXPECT_THROW(daykit::DayName(past_the_end), std::out_of_range);
  EXPECT_THROW(daykit::InRange(ok, ok, past_the_end), std::out_of_range);
  EXPECT_THROW(daykit::BusinessDay(past_the_end, 0), std::out_of_range);
  EXPECT_NO_THROW(daykit::DayOfYear(ok));
}

}  // namespace
