// How daykit reads and prints dates, checked against an independent calendar:
// ISO 8601 in and out, day numbers with --serial, strftime with --date-format.
#include <date/date.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "tests/host/daykit_process.h"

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

// strftime's fields (weekday, day of the year, ISO week) come from daykit's own
// calendar; the reference formats the same date by itself.
TEST(Dates, DateFormatMatchesReference) {
  const std::string format = "%Y %m %d %e %j %A %a %B %b %u %w %U %W %V %G %F %D %%";
  for (const sys_days day : SampleDays()) {
    const date::year_month_day ymd{day};
    // strftime writes years below 1000 without leading zeros.
    if (ymd.year() < date::year{1000} || ymd.year() > date::year{9999}) continue;
    SCOPED_TRACE(Iso(day));
    const Outcome outcome = RunDaykit(
        {"--serial", "--date-format", format, "bdate", std::to_string(SerialOf(day)), "0"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, date::format(format.c_str(), PastWeekend(day)) + "\n");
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
