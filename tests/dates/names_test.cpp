/*
 * Checks the text that DOW, MOY and CADATE give for a date serial, character for character and
 * trailing blanks included. Hand-written cases fix the rules for style, flag and overflow. Random
 * and exhaustive sweeps then compare the results with texts built from the name tables below and
 * the calendar in reference.h, which shares no code with the functions under test. The last test
 * moves the test clock, state that outlives a single test, and puts it back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "dates/dates.h"
#include "testing/test_clock.h"
#include "tests/dates/reference.h"

namespace daykit::dates {
namespace {

using testing::SerialOf;

// Copies the text out of the returned struct, so comparisons are by content rather than by pointer
// and the string outlives the temporary result.
std::string S(const DaykitText& t) {
  return t.text;
}

// First index as WeekdayOf numbers the days, 0 for Sunday; second index 0 for the short name, 1
// for the full one padded to 9 characters.
const char* const kDays[7][2] = {{"Sun", "Sunday   "}, {"Mon", "Monday   "}, {"Tue", "Tuesday  "},
                                 {"Wed", "Wednesday"}, {"Thu", "Thursday "}, {"Fri", "Friday   "},
                                 {"Sat", "Saturday "}};
const char* const kMonths[12][2] = {
    {"Jan", "January  "}, {"Feb", "Feburary "}, {"Mar", "March    "}, {"Apr", "April    "},
    {"May", "May      "}, {"Jun", "June     "}, {"Jul", "July     "}, {"Aug", "August   "},
    {"Sep", "September"}, {"Oct", "October  "}, {"Nov", "November "}, {"Dec", "December "}};

// The style decides only through one test, style equals "A".
TEST(Names, StyleAndFlag) {
  struct Case {
    const char* style;
    Flag abbreviate;
    bool abbreviated;
  } cases[] = {
      {"A", 0, true}, {"A   ", 0, true},   {"a", 0, false},  {"AB", 0, false},
      {"", 0, false}, {nullptr, 0, false}, {" A", 0, false}, {"A\t", 0, false},
      {"", 1, true},  {nullptr, 1, true},  {"xyz", 2, true}, {"a", 255, true},
  };
  const DateSerial wednesday = SerialOf(2024, 1, 3);
  const DateSerial february = SerialOf(2024, 2, 10);
  for (const Case& c : cases) {
    // A std::string must not be built from a null pointer, so the null style gets a label of its
    // own.
    const std::string label = c.style ? std::string("\"") + c.style + "\"" : "null";
    EXPECT_EQ(S(DOW(wednesday, c.style, c.abbreviate)), c.abbreviated ? "Wed" : "Wednesday")
        << label << " " << int{c.abbreviate};
    EXPECT_EQ(S(MOY(february, c.style, c.abbreviate)), c.abbreviated ? "Feb" : "Feburary ")
        << label << " " << int{c.abbreviate};
  }
  // A long style is read to its end: "A" with many blanks is still "A".
  const std::string long_a = "A" + std::string(10000, ' ');
  EXPECT_EQ(S(DOW(wednesday, long_a.c_str(), 0)), "Wed");
}

// Over a wide span and the int32 extremes: the reference's weekday and month,
// with the exact widths of 3 and 9 characters.
TEST(Names, AgreeWithReferenceEverywhere) {
  std::mt19937 rng(11);
  // About 13,700 years either side of 1800, which the date library's year can hold, so DayOf takes
  // these serials unreduced.
  std::uniform_int_distribution<DateSerial> any(-5'000'000, 5'000'000);
  std::vector<DateSerial> serials = {-1, -7, -8, 0, 1, 70133};
  for (int i = 0; i < 50000; ++i) serials.push_back(any(rng));
  for (DateSerial s : serials) {
    const int w = testing::WeekdayOf(s);
    const date::year_month_day ymd{testing::DayOf(s)};
    const unsigned m = static_cast<unsigned>(ymd.month()) - 1;
    // full is also the tables' second index: 0 passes flag 1 and expects the short name.
    for (int full = 0; full < 2; ++full) {
      const DaykitText d = DOW(s, "", full ? 0 : 1);
      const DaykitText n = MOY(s, "", full ? 0 : 1);
      ASSERT_EQ(S(d), kDays[w][full]) << s;
      ASSERT_EQ(S(n), kMonths[m][full]) << s;
      ASSERT_EQ(std::strlen(d.text), full ? 9u : 3u);
    }
  }
  EXPECT_EQ(S(DOW(-1, "A", 0)), "Sat");  // remainder -1: a Saturday
  for (DateSerial s : {INT32_MAX, INT32_MIN}) {
    // The extremes lie millions of years out, past the library's year, so the month is read from
    // an equivalent serial: INT32_MAX less 14699 cycles is 3844. WeekdayOf reduces modulo 7 itself
    // and takes s as it is.
    const date::year_month_day ymd{testing::DayOf(testing::Reduce(s).serial)};
    EXPECT_EQ(S(MOY(s, "", 1)), kMonths[static_cast<unsigned>(ymd.month()) - 1][0]) << s;
    EXPECT_EQ(S(DOW(s, "", 0)), kDays[testing::WeekdayOf(s)][1]) << s;
  }
}

std::string ExpectedCadate(DateSerial s) {
  const date::year_month_day ymd{testing::DayOf(s)};
  char text[32];
  std::snprintf(text, sizeof text, "%u-%s-%d", static_cast<unsigned>(ymd.day()),
                kMonths[static_cast<unsigned>(ymd.month()) - 1][0], static_cast<int>(ymd.year()));
  std::string t = text;
  // Pads on the right to 11 characters, but would also cut a longer text where CADATE gives
  // asterisks, so use this only for dates that fit, such as years 0 to 9999.
  t.resize(11, ' ');
  return t;
}

TEST(Cadate, Examples) {
  struct Case {
    int y;
    unsigned m, d;
    const char* text;
  } cases[] = {
      {2024, 1, 5, "5-Jan-2024 "},    {2023, 12, 25, "25-Dec-2023"}, {1801, 1, 1, "1-Jan-1801 "},
      {1, 1, 1, "1-Jan-1    "},       {9999, 12, 31, "31-Dec-9999"}, {10000, 1, 1, "1-Jan-10000"},
      {10000, 12, 25, "***********"}, {0, 3, 1, "1-Mar-0    "},      {-5, 2, 9, "9-Feb--5   "},
      {-999, 7, 4, "4-Jul--999 "},    {-1000, 7, 14, "***********"},
  };
  // The limit is the 11-character width, not the year: 1-Jan-10000 just fits, while 25-Dec-10000
  // needs 12 and becomes asterisks. A negative year's sign follows the separator and takes one
  // place too.
  for (const Case& c : cases) {
    EXPECT_EQ(S(CADATE(SerialOf(c.y, c.m, c.d), 0)), c.text) << c.y << "-" << c.m << "-" << c.d;
  }
  EXPECT_EQ(S(CADATE(INT32_MAX, 0)), "***********");
  EXPECT_EQ(S(CADATE(INT32_MIN, 0)), "***********");
}

// Every date of years 1 to 9999 keeps the day-month-year form, 11 characters
// with a blank after a one-digit day; checked on random days of the span.
TEST(Cadate, FormOverYearsOneTo9999) {
  std::mt19937 rng(5);
  std::uniform_int_distribution<DateSerial> any(SerialOf(1, 1, 1), SerialOf(9999, 12, 31));
  for (int i = 0; i < 100000; ++i) {
    const DateSerial s = any(rng);
    const DaykitText t = CADATE(s, 0);
    ASSERT_EQ(S(t), ExpectedCadate(s)) << s;
    ASSERT_EQ(std::strlen(t.text), 11u);
  }
}

// Every year of 0 to 9999 on the first and last days of each month and on
// days 9 and 10 (where the day's width changes), against the reference text.
TEST(Cadate, EveryYearAndDayWidth) {
  for (int y = 0; y <= 9999; ++y) {
    for (unsigned m = 1; m <= 12; ++m) {
      // Taken from the library so that February ends on 28 or 29 as the year requires.
      const unsigned last = static_cast<unsigned>(
          date::year_month_day_last{date::year{y}, date::month_day_last{date::month{m}}}.day());
      for (unsigned d : {1u, 9u, 10u, last}) {
        const DateSerial s = SerialOf(y, m, d);
        ASSERT_EQ(S(CADATE(s, 0)), ExpectedCadate(s)) << y << "-" << m << "-" << d;
      }
    }
  }
}

TEST(Cadate, TodayFlagIgnoresTheDate) {
  testing::SetToday(SerialOf(2023, 12, 25));
  for (Flag f : {1, 2, 255}) EXPECT_EQ(S(CADATE(-12345, f)), "25-Dec-2023") << int{f};
  // With flag 0 the date argument counts again, although the clock still stands at 25 December
  // 2023.
  EXPECT_EQ(S(CADATE(SerialOf(2024, 1, 5), 0)), "5-Jan-2024 ");
  // Later tests in the same process would otherwise see the changed day; the checks above are
  // EXPECT, which does not return early, so a failure still reaches this line.
  testing::SetToday(testing::kDefaultToday);
}

}  // namespace
}  // namespace daykit::dates
