// How daykit reads and prints dates, checked against an independent calendar:
// ISO 8601 in and out, day numbers with --serial, the fields of --date-format.
#include <date/date.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "tests/daykit/daykit_process.h"

namespace daykit::host_test {
namespace {

using date::days;
using date::sys_days;

const sys_days kOrigin = sys_days{date::year{1800} / 12 / 28};

std::int32_t SerialOf(sys_days day) {
  return static_cast<std::int32_t>((day - kOrigin).count());
}

// YYYY-MM-DD, with a sign and at least four digits outside 0000..9999.
std::string Iso(sys_days day) {
  const date::year_month_day ymd{day};
  const int year = static_cast<int>(ymd.year());
  char buffer[32];
  std::snprintf(buffer, sizeof buffer,
                year >= 0 && year <= 9999 ? "%04d-%02u-%02u" : "%+05d-%02u-%02u", year,
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
  return buffer;
}

// The business date the library gives for (day, 0, no next day).
sys_days PastWeekend(sys_days day) {
  const date::weekday w{day};
  if (w == date::Saturday) return day + days{2};
  if (w == date::Sunday) return day + days{1};
  return day;
}

// Days spread over years -3000 to 30000, the ends of four-digit years, the
// leap days of century years and the origin's neighbourhood.
std::vector<sys_days> SampleDays() {
  std::vector<sys_days> sample = {
      sys_days{date::year{1800} / 12 / 28}, sys_days{date::year{1800} / 12 / 27},
      sys_days{date::year{1801} / 1 / 1},   sys_days{date::year{1900} / 2 / 28},
      sys_days{date::year{2000} / 2 / 29},  sys_days{date::year{2100} / 3 / 1},
      sys_days{date::year{0} / 1 / 1},      sys_days{date::year{-1} / 12 / 31},
      sys_days{date::year{9999} / 12 / 31}, sys_days{date::year{10000} / 1 / 1},
  };
  std::mt19937 random(20240105);
  std::uniform_int_distribution<int> pick(SerialOf(sys_days{date::year{-3000} / 1 / 1}),
                                          SerialOf(sys_days{date::year{30000} / 12 / 31}));
  for (int k = 0; k < 60; ++k) sample.push_back(kOrigin + days{pick(random)});
  return sample;
}

TEST(Dates, IsoInIsoAndSerialOut) {
  for (const sys_days day : SampleDays()) {
    const sys_days expected = PastWeekend(day);
    SCOPED_TRACE(Iso(day));
    const Outcome iso = RunDaykit({"bdate", Iso(day), "0"});
    EXPECT_EQ(iso.status, 0) << iso.err;
    EXPECT_EQ(iso.out, Iso(expected) + "\n");
    const Outcome serial = RunDaykit({"--serial", "bdate", Iso(day), "0"});
    EXPECT_EQ(serial.out, std::to_string(SerialOf(expected)) + "\n");
  }
}

// Every field of --date-format but the local-time ones, over the sample,
// against the reference's own formatting of the same day.
TEST(Dates, DateFormatMatchesReference) {
  const std::string format =
      "%Y %C %y %G %g %m %B %b %h %d %e %j %A %a %u %w %U %W %V %F %D %n%t%%";
  for (const sys_days day : SampleDays()) {
    // The reference writes negative years' %y, %F and %D oddly ("00-1-12-31").
    if (date::year_month_day{day}.year() < date::year{0}) continue;
    SCOPED_TRACE(Iso(day));
    const Outcome outcome = RunDaykit(
        {"--serial", "--date-format", format, "bdate", std::to_string(SerialOf(day)), "0"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, date::format(format.c_str(), PastWeekend(day)) + "\n");
  }
}

// Flags and widths, and the local-time fields in two zones, summer and
// winter, against the system's date program (years 1 to 9999).
TEST(Dates, DateFormatMatchesDateProgram) {
  const std::string flags = "%-d|%_d|%^a|%010A|%-5d|%5Y|%3e|%-j|%_Y|%^B|%0e|%_5m|%-m/%-d|%_3u";
  const struct {
    std::string zone;
    std::string day;
    std::string format;
  } rows[] = {
      // Weekdays all, which bdate returns unchanged.
      {"UTC", "2024-01-08", flags},
      {"UTC", "0005-01-03", flags},
      {"UTC", "1999-12-31", flags},
      {"Europe/Berlin", "2024-07-08", "%s %z %Z"},
      {"Europe/Berlin", "2024-01-08", "%s %z %Z"},
      {"America/New_York", "2024-07-08", "%s %z %Z"},
      {"America/New_York", "2024-01-08", "%s %z %Z"},
      // The Monday after clocks went forward, and a day before 1970.
      {"America/New_York", "2024-03-11", "%s %z %Z"},
      {"America/New_York", "1960-06-01", "%s %z %Z"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.zone + " " + row.day + " " + row.format);
    const Outcome reference =
        RunDaykit({"-d", row.day, "+" + row.format}, {{"TZ", row.zone}}, "/bin/date");
    ASSERT_EQ(reference.status, 0) << reference.err;
    const Outcome outcome =
        RunDaykit({"bdate", row.day, "0", "--date-format", row.format}, {{"TZ", row.zone}});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, reference.out);
  }
}

// The same text on every platform: the fields of one day spelt out, and years
// outside 0000..9999, where %Y keeps its sign and %C, %y count down as floors.
TEST(Dates, DateFormatFieldsSpeltOut) {
  const struct {
    std::string day;
    std::string out;
  } rows[] = {
      {"2021-01-01",
       "2021 20 21 2020 20 01 January Jan Jan 01  1 001 Friday Fri 5 5 00 00 53 2021-01-01 "
       "01/01/21 1| 1|FRI|JANUARY|000Fri"},
      // Checked with date(1) on years 399 and 345, 400 years (a whole number
      // of weeks) away.
      {"-0001-12-31",
       "-0001 -01 99 -0001 99 12 December Dec Dec 31 31 365 Friday Fri 5 5 52 52 52 -0001-12-31 "
       "12/31/99 31|31|FRI|DECEMBER|000Fri"},
      {"+12345-06-01",
       "12345 123 45 12345 45 06 June Jun Jun 01  1 152 Friday Fri 5 5 21 22 22 12345-06-01 "
       "06/01/45 1| 1|FRI|JUNE|000Fri"},
  };
  const std::string format =
      "%Y %C %y %G %g %m %B %b %h %d %e %j %A %a %u %w %U %W %V %F %D %-d|%_d|%^a|%^B|%06a";
  for (const auto& row : rows) {
    SCOPED_TRACE(row.day);
    const Outcome outcome = RunDaykit({"--date-format", format, "bdate", "--", row.day, "0"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, row.out + "\n");
  }
}

// --help lists exactly the letters that format: every other character after %
// is a usage error.
TEST(Dates, HelpListsExactlyTheDirectives) {
  const std::string help = RunDaykit({"--help"}).out;
  std::string listed;
  for (std::size_t at = help.find("\n  %"); at != std::string::npos;
       at = help.find("\n  %", at + 1)) {
    listed += help[at + 4];
  }
  for (char c = '!'; c <= '~'; ++c) {
    const std::string format = std::string("%") + c;
    SCOPED_TRACE(format);
    const Outcome outcome = RunDaykit({"--date-format", format, "bdate", "2024-01-08", "0"});
    EXPECT_EQ(outcome.status, listed.find(c) != std::string::npos ? 0 : 2) << outcome.err;
  }
}

TEST(Dates, DateFormatOfAnyLength) {
  std::string many;
  std::string expected;
  for (int k = 0; k < 300; ++k) {
    many += "%A,";
    expected += "Monday,";
  }
  const struct {
    std::string format;
    std::string out;
  } cases[] = {{"", ""}, {"plain text", "plain text"}, {many, expected}};
  for (const auto& c : cases) {
    const Outcome outcome = RunDaykit({"bdate", "2024-01-08", "0", "--date-format", c.format});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, c.out + "\n");
  }
}

// The first and last day numbers print as signed ISO years and read back.
TEST(Dates, EndsOfTheDayNumberRange) {
  const struct {
    std::string serial;
    std::string iso;
    std::string beyond;  // the next day outward, which has no day number
  } ends[] = {{"2147483647", "+5881411-07-08", "+5881411-07-09"},
              {"-2147483648", "-5877810-06-18", "-5877810-06-17"}};
  for (const auto& end : ends) {
    SCOPED_TRACE(end.iso);
    const Outcome read = RunDaykit({"--serial", "bdate", end.iso, "0"});
    EXPECT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(read.out, end.serial + "\n");
    // The last day is a Monday and the first a Friday: bdate returns them unchanged.
    const Outcome printed = RunDaykit({"bdate", end.iso, "0"});
    EXPECT_EQ(printed.out, end.iso + "\n");
    const Outcome beyond = RunDaykit({"bdate", end.beyond, "0"});
    EXPECT_EQ(beyond.status, 2);
    EXPECT_EQ(beyond.out, "");
    EXPECT_NE(beyond.err.find(end.beyond), std::string::npos) << beyond.err;
  }
}

TEST(Dates, SerialAndFormatTogether) {
  // --serial reads day numbers; --date-format decides how results print.
  const Outcome outcome =
      RunDaykit({"--serial", "--date-format", "%d.%m.%Y", "bdate", "81457", "1"});
  EXPECT_EQ(outcome.out, "08.01.2024\n");
  // ISO dates are still read with --serial.
  EXPECT_EQ(RunDaykit({"--serial", "in-range", "2024-01-05", "81457", "81457"}).out, "1\n");
}

}  // namespace
}  // namespace daykit::host_test
