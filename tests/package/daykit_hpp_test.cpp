// daykit.hpp against the library of one edition, with <chrono> as the oracle.
#include <date/date.h>
#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "daykit.hpp"
#include "testing/test_clock.h"

namespace {

using namespace std::chrono;

TEST(DaykitHpp, SerialsAndDaysConvertBothWays) {
  struct Row {
    DateSerial serial;
    year_month_day day;
  };
  // The rows sit at the edges: the day before the origin has the negative serial -1, serial 0 is
  // the origin, 4 is the first day of 1801 and 109211 the last of 2099.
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
  // As constant expressions these would not compile if the conversion overflowed a signed type on
  // the way. The origin lies before 1970, so the lowest serial's count of days since 1970 is below
  // the serial type's own minimum.
  static_assert(daykit::ToSerial(daykit::ToSysDays(kMin)) == kMin);
  static_assert(daykit::ToSerial(daykit::ToSysDays(kMax)) == kMax);
  // One day beyond either end must give an empty result, not a serial wrapped round to the other
  // end.
  EXPECT_EQ(daykit::ToSerial(daykit::ToSysDays(kMin) - days{1}), std::nullopt);
  EXPECT_EQ(daykit::ToSerial(daykit::ToSysDays(kMax) + days{1}), std::nullopt);
}

// Every day from 1801 to 2099: the texts keep their full width and name the
// weekday, month, day and year that <chrono> finds for the same day.
TEST(DaykitHpp, TextsNameTheDayChronoFinds) {
  // Indexed by c_encoding(), where Sunday is 0. Each name is padded to nine characters, the length
  // of Wednesday.
  const char* const weekdays[] = {"Sunday   ", "Monday   ", "Tuesday  ", "Wednesday",
                                  "Thursday ", "Friday   ", "Saturday "};
  const char* const months[] = {"January  ", "Feburary ", "March    ", "April    ",
                                "May      ", "June     ", "July     ", "August   ",
                                "September", "October  ", "November ", "December "};
  int mismatches = 0;
  // The loop covers 109208 days and gives up after five mismatches, so a general fault does not
  // flood the log.
  for (DateSerial serial = 4; serial <= 109211 && mismatches < 5; ++serial) {
    const sys_days day = daykit::ToSysDays(serial);
    const year_month_day ymd{day};
    const std::string day_name = weekdays[std::chrono::weekday{day}.c_encoding()];
    const std::string month_name = months[static_cast<unsigned>(ymd.month()) - 1];
    // The day has no leading zero, so 5 January 2024 takes ten characters and gets one blank to
    // reach 11, while 31-Dec-2099 fills the width.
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
  // The clock set by SetToday outlasts the call, and PopupsGiveTheirDefinedResults expects the
  // default day, so it is put back here.
  daykit::testing::SetToday(daykit::testing::kDefaultToday);
  EXPECT_EQ(daykit::TodayText(), "5-Jan-2024 ");
}

TEST(DaykitHpp, ToStringStopsAtTheTwelfthByte) {
  DaykitText unterminated;
  // string::copy writes no terminating NUL, so the array is full to its last byte. ToString has to
  // stop by the size of the array, not by finding an end mark.
  std::string("ABCDEFGHIJKLMNOP").copy(unterminated.text, sizeof unterminated.text);
  EXPECT_EQ(daykit::ToString(unterminated), "ABCDEFGHIJKL");
}

// The first day of quarter k + 1 of the year starting on `start`: 3k months
// on, a day the month lacks running into the next month, as <chrono> converts
// such a year_month_day.
sys_days QuarterStart(const year_month_day& start, int k) {
  // Adding months to a year_month carries the year and leaves the day out of it. From 30 November
  // 2023, k = 1 gives February 2024; putting day 30 back makes 30 February, which sys_days turns
  // into 1 March. k = 4 is the end of the fourth quarter.
  const year_month month = start.year() / start.month() + months{3 * k};
  return sys_days{month.year() / month.month() / start.day()};
}

// Every day from 1801 to 2099 through the sys_days wrappers, each against
// what <chrono> finds for the same day.
TEST(DaykitHpp, DayArithmeticAgreesWithChrono) {
  int mismatches = 0;
  const auto expect = [&](bool ok, const year_month_day& day, const char* what) {
    // A passing check returns before the counter is touched. Every failure is counted but only the
    // first five are printed; the comparison with 0 after the loop reports the total.
    if (ok || ++mismatches > 5) return;
    ADD_FAILURE() << what << " of " << static_cast<int>(day.year()) << "-"
                  << static_cast<unsigned>(day.month()) << "-" << static_cast<unsigned>(day.day());
  };
  for (sys_days day = 1801y / January / 1; day <= sys_days{2099y / December / 31}; day += days{1}) {
    const year_month_day ymd{day};
    const sys_days first = ymd.year() / January / 1, last = ymd.year() / December / 31;
    // The day itself counts in both directions: 1 January has day number 1 and, in 2024, 366 days
    // left, and 31 December has 1 left.
    expect(daykit::DayOfYear(day) == (day - first).count() + 1, ymd, "DayOfYear");
    expect(daykit::DaysLeftInYear(day) == (last - day).count() + 1, ymd, "DaysLeftInYear");
    // Integer division groups the months by three: April gives (4 - 1) / 3 + 1 = 2.
    expect(daykit::CalendarQuarter(day) == (static_cast<int>(unsigned{ymd.month()}) - 1) / 3 + 1,
           ymd, "CalendarQuarter");
    // The text wrappers for sys_days are held against the serial overloads, which
    // TextsNameTheDayChronoFinds checks over the same days. Each day here has a serial, so the
    // result can be dereferenced.
    expect(daykit::DayName(day) == daykit::DayName(*daykit::ToSerial(day)), ymd, "DayName");
    expect(daykit::MonthName(day, true) == daykit::MonthName(*daykit::ToSerial(day), true), ymd,
           "MonthName");
    expect(daykit::DateText(day) == daykit::DateText(*daykit::ToSerial(day)), ymd, "DateText");
    // Saturday moves on two days, Sunday one.
    const auto weekend = [](sys_days d) {
      const unsigned wd = weekday{d}.c_encoding();
      return d + days{wd == 6 ? 2 : wd == 0 ? 1 : 0};
    };
    // From a Friday the next day is a Saturday, which moves on two days to Monday.
    expect(daykit::NextBusinessDay(day) == weekend(day + days{1}), ymd, "NextBusinessDay");
    // The offset counts calendar days and the weekend is left forwards even when counting back.
    // Wednesday 10 January 2024 less 10 days is Sunday 31 December, which gives Monday 1 January.
    expect(daykit::BusinessDay(day, -10) == weekend(day - days{10}), ymd, "BusinessDay");
  }
  EXPECT_EQ(mismatches, 0);
}

// Random spans and fiscal years: the counts, range tests and quarters
// against <chrono> and a plain walk over the days.
TEST(DaykitHpp, SpansAndQuartersAgreeWithChrono) {
  std::mt19937 random(20240105);
  // Starts stop 400 days short of the end of 2099, so the longest span still ends within that
  // year. Negative lengths put b before a, to test reversed spans.
  std::uniform_int_distribution<int> serials(4, 109211 - 400), lengths(-30, 400);
  for (int k = 0; k < 3000; ++k) {
    const sys_days a = daykit::ToSysDays(serials(random));
    const sys_days b = a + days{lengths(random)};
    SCOPED_TRACE(std::to_string((b - a).count()) + " days from serial " +
                 std::to_string(*daykit::ToSerial(a)));
    // The later day comes first and both ends count: the same day gives 1, and b one day before a
    // gives 0.
    EXPECT_EQ(daykit::DaysBetween(b, a), (b - a).count() + 1);
    int tuesday_to_saturday = 0;
    // Both ends are counted, without Sundays (0) and Mondays (1). Friday 5 to Tuesday 9 January
    // 2024 gives 3: Friday, Saturday and Tuesday. With b before a the loop does not run and 0 is
    // expected.
    for (sys_days d = a; d <= b; d += days{1}) {
      const unsigned wd = weekday{d}.c_encoding();
      tuesday_to_saturday += wd != 0 && wd != 1;
    }
    EXPECT_EQ(daykit::WorkDays(a, b), tuesday_to_saturday);
    const sys_days middle = a + days{(b - a).count() / 2};
    // The middle lies between the two days even when they are reversed, but a reversed range holds
    // no day, so the answer must then be false.
    EXPECT_EQ(daykit::InRange(middle, a, b), a <= b);
    EXPECT_EQ(daykit::InRange(b + days{1}, a, b), false);
    EXPECT_EQ(daykit::InRange(a, a, b), a <= b);

    const year_month_day start{a};
    const std::optional<int> quarter = daykit::Quarter(b, a);
    std::optional<int> expected;
    for (int q = 0; q < 4; ++q) {
      // Each quarter includes its first day and excludes the next one's, so at most one matches.
      // Spans reach from 30 days before the start to 400 after it, so some dates lie outside the
      // four quarters and expect no value.
      if (b >= QuarterStart(start, q) && b < QuarterStart(start, q + 1)) expected = q + 1;
    }
    EXPECT_EQ(quarter, expected);
  }
}

TEST(DaykitHpp, NumbersPassThrough) {
  struct Clock {
    std::int32_t hhmm, hours;
  };
  // Minutes become hundredths of an hour: 1030 is 10 hours and 30/60, so 1050. Five minutes are
  // 8.33 hundredths and give 8, 75 minutes carry into the next hour (1075 gives 1125), and a
  // negative time keeps its sign.
  for (const Clock& row : {Clock{1030, 1050}, Clock{845, 875}, Clock{5, 8}, Clock{2359, 2398},
                           Clock{0, 0}, Clock{1075, 1125}, Clock{-930, -950}}) {
    EXPECT_EQ(daykit::ClockToHours(row.hhmm), row.hours) << row.hhmm;
  }
  struct Round {
    double value, unit, rounded;
  };
  // Halves go away from zero: 7.5 to a unit of 5 gives 10, and -12.5 to 1 gives -13. A unit of 0
  // gives 0. The comparison is exact, so 0.57 has to come back as the very same double.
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
  // The end of the range is checked like the first argument, so one bad day among good ones is
  // enough to throw.
  EXPECT_THROW(daykit::InRange(ok, ok, past_the_end), std::out_of_range);
  EXPECT_THROW(daykit::BusinessDay(past_the_end, 0), std::out_of_range);
  EXPECT_NO_THROW(daykit::DayOfYear(ok));
}

// Every day from 1600 to 2400 and random days of four-digit years against
// Hinnant's date library's %F, and random days of every year <chrono> has,
// read back to the same day.
TEST(DaykitHpp, IsoTextAndParseIsoAgreeWithADateLibrary) {
  std::mt19937 random(20240105);
  std::vector<sys_days> sweep;
  // These years hold both kinds of century: 1600, 2000 and 2400 are leap years, while 1700, 1800,
  // 1900, 2100, 2200 and 2300 are not.
  for (sys_days day = 1600y / January / 1; day <= sys_days{2400y / December / 31}; day += days{1})
    sweep.push_back(day);
  const sys_days first_four = 0y / January / 1, last_four = 9999y / December / 31;
  // The draw is over day counts since 1970 with both ends included, so every day of the years 0 to
  // 9999 is equally likely.
  std::uniform_int_distribution<int> four_digits(first_four.time_since_epoch().count(),
                                                 last_four.time_since_epoch().count());
  for (int k = 0; k < 20000; ++k) sweep.push_back(sys_days{days{four_digits(random)}});
  int mismatches = 0;
  for (const sys_days day : sweep) {
    if (mismatches >= 5) break;
    const std::string text = daykit::IsoText(day);
    const std::string reference =
        date::format("%F", date::sys_days{date::days{day.time_since_epoch().count()}});
    if (text != reference || daykit::ParseIso(text) != day) {
      ++mismatches;
      ADD_FAILURE() << "[" << text << "], date::format gives [" << reference << "]";
    }
  }
  // Beyond four-digit years there is no second library to compare with. The text is only read back
  // and its sign checked: minus below year 0, plus above 9999, none between.
  const sys_days first = year::min() / January / 1, last = year::max() / December / 31;
  std::uniform_int_distribution<int> anywhere(first.time_since_epoch().count(),
                                              last.time_since_epoch().count());
  for (int k = 0; k < 20000; ++k) {
    const sys_days day{days{anywhere(random)}};
    const std::string text = daykit::IsoText(day);
    ASSERT_EQ(daykit::ParseIso(text), day) << text;
    const int y = static_cast<int>(year_month_day{day}.year());
    EXPECT_EQ(text[0] == '-', y < 0) << text;
    EXPECT_EQ(text[0] == '+', y > 9999) << text;
  }
  struct Row {
    sys_days day;
    const char* text;
  };
  // Year 0 is written 0000 without a sign, a negative year keeps four digits after its minus, and
  // year 10000 takes a plus and a fifth digit.
  for (const Row& row :
       {Row{2024y / January / 5, "2024-01-05"}, Row{0y / January / 1, "0000-01-01"},
        Row{year{-1} / December / 31, "-0001-12-31"}, Row{10000y / January / 1, "+10000-01-01"},
        Row{first, "-32767-01-01"}, Row{last, "+32767-12-31"}}) {
    EXPECT_EQ(daykit::IsoText(row.day), row.text);
    EXPECT_EQ(daykit::ParseIso(row.text), row.day) << row.text;
  }
  // A day outside the years that <chrono> can hold must throw, not come out with a wrapped year.
  EXPECT_THROW(daykit::IsoText(first - days{1}), std::out_of_range);
  EXPECT_THROW(daykit::IsoText(last + days{1}), std::out_of_range);
  static_assert(daykit::ParseIso("2024-02-29") == sys_days{2024y / February / 29});
}

// Texts of the shape YYYY-MM-DD with random digits: ParseIso takes exactly
// those that the C library's strptime reads and timegm keeps as they are (a
// 30 February it moves on into March); other shapes are refused.
TEST(DaykitHpp, ParseIsoTakesOnlyDays) {
  std::mt19937 random(20240105);
  int days_read = 0;
  for (int k = 0; k < 20000; ++k) {
    char text[16];
    // Month 0 to 13 and day 0 to 32 reach one step past the valid values at either end, so
    // impossible fields come up as well as days a month lacks.
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", static_cast<unsigned>(random() % 10000),
                  static_cast<unsigned>(random() % 14), static_cast<unsigned>(random() % 33));
    std::tm read{};
    const char* end = strptime(text, "%Y-%m-%d", &read);
    // timegm normalizes its argument in place, so it works on a copy and read keeps the fields as
    // written for the comparison below.
    std::tm normal = read;
    // -1 can stand for failure because a date at midnight is a multiple of 86400 seconds, which -1
    // is not. The end check makes sure strptime used up the whole text.
    const std::time_t seconds = end != nullptr && *end == '\0' ? timegm(&normal) : -1;
    const bool kept =
        seconds != -1 && normal.tm_mday == read.tm_mday && normal.tm_mon == read.tm_mon;
    // Being whole days, the seconds divide without a remainder, also before 1970.
    const std::optional<sys_days> expected =
        kept ? std::optional<sys_days>(sys_days{days{seconds / 86400}}) : std::nullopt;
    EXPECT_EQ(daykit::ParseIso(text), expected) << text;
    days_read += expected.has_value();
  }
  // About 12/14 of the months and 30.4/33 of the days are valid, so some 15800 of the 20000 texts
  // should be read. The bounds show that the loop tried both outcomes in number.
  EXPECT_GT(days_read, 10000);  // and over 4000 refused
  EXPECT_LT(days_read, 16000);
  // Fields of the wrong width, blanks around the date, a time after it, a five-digit year without
  // its sign, a signed year of three or six digits, and years just past either end of <chrono>'s
  // range are all refused.
  for (const char* text :
       {"", "2024-1-05", "2024-01-5", "2024-02-30", "2023-02-29", " 2024-01-05", "2024-01-05 ",
        "2024-01-05T10:00", "10000-01-01", "+123-01-01", "+123456-01-01", "2024/01/05",
        "2024-13-01", "2024-00-10", "+32768-01-01", "-32768-12-31", "20240105", "2024-01-0x",
        "x024-01-05"}) {
    EXPECT_EQ(daykit::ParseIso(text), std::nullopt) << "'" << text << "'";
  }
}

// Trimmed takes a text result's trailing blanks off and nothing else: a
// view of what it is given, or the same string where that is a temporary.
TEST(DaykitHpp, TrimmedDropsTrailingBlanksOnly) {
  struct Row {
    std::string_view text, trimmed;
  };
  // Only the blank character is dropped: the tab stays, blanks inside or in front stay, and a text
  // of blanks alone becomes empty.
  for (const Row& row :
       {Row{"Friday   ", "Friday"}, Row{"5-Jan-2024 ", "5-Jan-2024"}, Row{"   ", ""}, Row{"", ""},
        Row{" a b  ", " a b"}, Row{"Sep", "Sep"}, Row{"tab\t ", "tab\t"}}) {
    EXPECT_EQ(daykit::Trimmed(row.text), row.trimmed) << "'" << row.text << "'";
  }
  const std::string kept = "Wednesday";
  static_assert(std::is_same_v<decltype(daykit::Trimmed(kept)), std::string_view>);
  // A temporary string has to come back as a string of its own, since a view of it would dangle
  // once the statement ends.
  static_assert(std::is_same_v<decltype(daykit::Trimmed(std::string())), std::string>);
  static_assert(std::is_same_v<decltype(daykit::Trimmed("Fri ")), std::string_view>);
  for (sys_days day = 2024y / January / 1; day < sys_days{2025y / January / 1}; day += days{1}) {
    const std::string name = daykit::DayName(day), text = daykit::DateText(day);
    const std::string trimmed = daykit::Trimmed(daykit::DayName(day));
    // The result must begin the padded name, not end in a blank, and leave nothing but blanks
    // behind it. For Wednesday, which has no padding, the search starts at the very end and finds
    // nothing, so it passes.
    EXPECT_TRUE(name.starts_with(trimmed) && !trimmed.ends_with(' ') &&
                name.find_first_not_of(' ', trimmed.size()) == std::string::npos)
        << "[" << name << "] -> [" << trimmed << "]";
    // The date text has no blank inside, so cutting at the first one gives the same result. With a
    // two-digit day find returns npos and substr keeps the whole text.
    EXPECT_EQ(daykit::Trimmed(text), text.substr(0, text.find(' '))) << text;
  }
}

}  // namespace
