// daykit.hpp against the library of one edition, with <chrono> as the oracle.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>

#include "daykit.hpp"
#include "tests/support/test_clock.h"

namespace {

using namespace std::chrono;

// Each row is checked in both directions. Serials are a plain day count, so four days on from 28
// December 1800 gives serial 4 on 1 January 1801, and the day before serial 0 is -1, a valid
// serial.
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
    // ToSerial returns an optional, so an empty result fails here just as a wrong number does.
    EXPECT_EQ(daykit::ToSerial(row.day), row.serial) << row.serial;
  }
}

TEST(DaykitHpp, OnlyDaysInsideTheSerialRangeHaveASerial) {
  constexpr DateSerial kMin = std::numeric_limits<DateSerial>::min();
  constexpr DateSerial kMax = std::numeric_limits<DateSerial>::max();
  // These run at compile time, so both conversions must stay constexpr, and a wrong result at
  // either end breaks the build rather than the test run.
  static_assert(daykit::ToSerial(daykit::ToSysDays(kMin)) == kMin);
  static_assert(daykit::ToSerial(daykit::ToSysDays(kMax)) == kMax);
  // One day outside either end must give an empty result, not a serial wrapped round to the other
  // end.
  EXPECT_EQ(daykit::ToSerial(daykit::ToSysDays(kMin) - days{1}), std::nullopt);
  EXPECT_EQ(daykit::ToSerial(daykit::ToSysDays(kMax) + days{1}), std::nullopt);
}

// Every day from 1801 to 2099: the texts keep their full width and name the
// weekday, month, day and year that <chrono> finds for the same day.
TEST(DaykitHpp, TextsNameTheDayChronoFinds) {
  // Names are padded to nine characters, the width of "Wednesday" and "September". Sunday comes
  // first because c_encoding() counts it as 0.
  const char* const weekdays[] = {"Sunday   ", "Monday   ", "Tuesday  ", "Wednesday",
                                  "Thursday ", "Friday   ", "Saturday "};
  const char* const months[] = {"January  ", "Feburary ", "March    ", "April    ",
                                "May      ", "June     ", "July     ", "August   ",
                                "September", "October  ", "November ", "December "};
  int mismatches = 0;
  // Stops after five mismatches so that one systematic error does not flood the log.
  for (DateSerial serial = 4; serial <= 109211 && mismatches < 5; ++serial) {
    const sys_days day = daykit::ToSysDays(serial);
    const year_month_day ymd{day};
    const std::string day_name = weekdays[std::chrono::weekday{day}.c_encoding()];
    const std::string month_name = months[static_cast<unsigned>(ymd.month()) - 1];
    std::string text = std::to_string(static_cast<unsigned>(ymd.day())) + "-" +
                       month_name.substr(0, 3) + "-" + std::to_string(static_cast<int>(ymd.year()));
    // Only one-digit days need the blank: "5-Jan-2024" has ten characters and grows to eleven,
    // while "31-Dec-2099" is already full.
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
  // The second call also puts the default day back for whatever runs later in this process.
  daykit::testing::SetToday(daykit::testing::kDefaultToday);
  EXPECT_EQ(daykit::TodayText(), "5-Jan-2024 ");
}

TEST(DaykitHpp, ToStringStopsAtTheTwelfthByte) {
  DaykitText unterminated;
  // std::string::copy writes no terminator, so ToString has to stop at the array's size instead of
  // searching for a zero byte.
  std::string("ABCDEFGHIJKLMNOP").copy(unterminated.text, sizeof unterminated.text);
  EXPECT_EQ(daykit::ToString(unterminated), "ABCDEFGHIJKL");
}

}  // namespace
