// The spreadsheets' calls: the weekend argument's codes and texts, refusals,
// and networkdays and workday against a day-by-day walk near both ends of the
// range and over random calendars. LibreOffice's own answers are compared by
// libreoffice_differential.py.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "daykit_business.h"
#include "tests/business/calendar_fixture.h"
#include "tests/business/reference.h"

namespace {

using daykit::business_test::EndHolidaySets;
using daykit::business_test::kEndMasks;
using daykit::business_test::RandomWorkingWeek;
using daykit::business_test::WalkingCalendar;
using daykit::business_test::WalkOf;

std::string Flags(const std::uint8_t mask[7]) {
  std::string text;
  for (int day = 0; day < 7; ++day) text += mask[day] ? '1' : '0';
  return text;
}

// The working week each code gives, Monday first.
TEST(SpreadsheetDays, WeekendCodes) {
  const struct {
    int code;
    const char* working;  // empty: refused
  } rows[] = {
      {1, "1111100"},  {2, "0111110"},  {3, "0011111"},  {4, "1001111"},  {5, "1100111"},
      {6, "1110011"},  {7, "1111001"},  {11, "1111110"}, {12, "0111111"}, {13, "1011111"},
      {14, "1101111"}, {15, "1110111"}, {16, "1111011"}, {17, "1111101"}, {0, ""},
      {8, ""},         {10, ""},        {18, ""},        {-1, ""},        {INT32_MIN, ""},
  };
  for (const auto& row : rows) {
    std::uint8_t mask[7] = {9, 9, 9, 9, 9, 9, 9};
    const int status = daykit_busday_weekend_code(row.code, mask);
    if (*row.working == '\0') {
      EXPECT_EQ(status, DAYKIT_BUSDAY_BAD_ARGUMENT) << row.code;
      EXPECT_EQ(Flags(mask), "1111111") << "left alone: " << row.code;
    } else {
      EXPECT_EQ(status, DAYKIT_BUSDAY_OK) << row.code;
      EXPECT_EQ(Flags(mask), row.working) << row.code;
    }
  }
  EXPECT_EQ(daykit_busday_weekend_code(1, nullptr), DAYKIT_BUSDAY_BAD_ARGUMENT);
}

// A weekend text marks rest days: the weekmask is its opposite. Codes written
// as text are not texts (a sheet refuses "1" too).
TEST(SpreadsheetDays, WeekendTexts) {
  const struct {
    const char* text;
    const char* working;  // empty: refused
  } rows[] = {
      {"0000011", "1111100"},
      {"1000001", "0111110"},
      {"0000000", "1111111"},
      {"1111111", "0000000"},
      {"0101010", "1010101"},
      {"000001", ""},
      {"00000111", ""},
      {"0000021", ""},
      {" 000011", ""},
      {"0000011 ", ""},
      {"", ""},
      {"1", ""},
      {"11", ""},
      {"Sat Sun", ""},
  };
  for (const auto& row : rows) {
    std::uint8_t mask[7] = {9, 9, 9, 9, 9, 9, 9};
    const int status = daykit_busday_parse_weekend(row.text, mask);
    if (*row.working == '\0') {
      EXPECT_EQ(status, DAYKIT_BUSDAY_BAD_ARGUMENT) << '"' << row.text << '"';
      EXPECT_EQ(mask[0], 9) << row.text;
    } else {
      EXPECT_EQ(status, DAYKIT_BUSDAY_OK) << row.text;
      EXPECT_EQ(Flags(mask), row.working) << row.text;
    }
  }
  std::uint8_t mask[7];
  EXPECT_EQ(daykit_busday_parse_weekend(nullptr, mask), DAYKIT_BUSDAY_BAD_ARGUMENT);
  EXPECT_EQ(daykit_busday_parse_weekend("0000011", nullptr), DAYKIT_BUSDAY_BAD_ARGUMENT);
  // A week without a working day makes no calendar.
  ASSERT_EQ(daykit_busday_parse_weekend("1111111", mask), DAYKIT_BUSDAY_OK);
  DaykitBusdayCalendar* calendar = nullptr;
  EXPECT_EQ(daykit_busday_calendar_new(mask, nullptr, 0, &calendar),
            DAYKIT_BUSDAY_NO_BUSINESS_DAYS);
}

// A calendar, and the walk of the same week and holidays that checks it.
struct Calendar : daykit::business_test::Calendar {
  const WalkingCalendar walk;
  Calendar(const std::uint8_t mask[7], const std::vector<DaykitDateSerial>& holidays)
      : daykit::business_test::Calendar(mask, holidays), walk(WalkOf(mask, holidays)) {}

  // NETWORKDAYS by counting each day of the span.
  std::int64_t WalkedNetworkDays(std::int64_t start, std::int64_t end) const {
    std::int64_t count = 0;
    for (std::int64_t day = std::min(start, end); day <= std::max(start, end); ++day) {
      count += walk.IsBusday(day);
    }
    return end < start ? -count : count;
  }
  // WORKDAY by stepping |days| business days away from start.
  std::int64_t WalkedWorkDay(std::int64_t start, std::int64_t days) const {
    for (; days > 0; --days) start = walk.Step(start, 1);
    for (; days < 0; ++days) start = walk.Step(start, -1);
    return start;
  }

  void Check(std::int64_t start, std::int64_t other, std::int64_t days) const {
    const auto day = static_cast<DaykitDateSerial>(start);
    if (other >= INT32_MIN && other <= INT32_MAX) {
      std::int64_t count = 0;
      ASSERT_EQ(daykit_networkdays(calendar, day, static_cast<DaykitDateSerial>(other), &count),
                DAYKIT_BUSDAY_OK);
      ASSERT_EQ(count, WalkedNetworkDays(start, other)) << start << ".." << other;
    }
    const std::int64_t expected = WalkedWorkDay(start, days);
    DaykitDateSerial found = 7;
    const int status = daykit_workday(calendar, day, days, &found);
    if (expected < INT32_MIN || expected > INT32_MAX) {
      ASSERT_EQ(status, DAYKIT_BUSDAY_OUT_OF_RANGE) << start << " " << days;
      ASSERT_EQ(found, 7);
    } else {
      ASSERT_EQ(status, DAYKIT_BUSDAY_OK) << start << " " << days;
      ASSERT_EQ(found, expected) << start << " " << days;
    }
  }
};

TEST(SpreadsheetDays, RefusalsAndUnboundedMoves) {
  const std::uint8_t weekdays[7] = {1, 1, 1, 1, 1, 0, 0};
  const Calendar c(weekdays, {});
  std::int64_t count = 0;
  DaykitDateSerial day = 7;
  EXPECT_EQ(daykit_networkdays(nullptr, 1, 2, &count), DAYKIT_BUSDAY_BAD_ARGUMENT);
  EXPECT_EQ(daykit_networkdays(c.calendar, 1, 2, nullptr), DAYKIT_BUSDAY_BAD_ARGUMENT);
  EXPECT_EQ(daykit_workday(nullptr, 1, 1, &day), DAYKIT_BUSDAY_BAD_ARGUMENT);
  EXPECT_EQ(daykit_workday(c.calendar, 1, 1, nullptr), DAYKIT_BUSDAY_BAD_ARGUMENT);
  for (const std::int64_t days : {INT64_MAX, INT64_MIN, std::int64_t{1} << 36,
                                  -(std::int64_t{1} << 36), std::int64_t{4} << 30}) {
    for (const DaykitDateSerial start : {INT32_MIN, 0, INT32_MAX}) {
      EXPECT_EQ(daykit_workday(c.calendar, start, days, &day), DAYKIT_BUSDAY_OUT_OF_RANGE)
          << start << " " << days;
    }
  }
  EXPECT_EQ(day, 7);
  // Every day of the range: 613566756 weeks from INT32_MIN, a Friday, then
  // Friday to Monday, INT32_MAX.
  constexpr std::int64_t kAll = std::int64_t{613566756} * 5 + 2;
  ASSERT_EQ(daykit_networkdays(c.calendar, INT32_MIN, INT32_MAX, &count), DAYKIT_BUSDAY_OK);
  EXPECT_EQ(count, kAll);
  ASSERT_EQ(daykit_networkdays(c.calendar, INT32_MAX, INT32_MIN, &count), DAYKIT_BUSDAY_OK);
  EXPECT_EQ(count, -kAll);
  // The farthest moves from one end that stay in the range reach the other.
  ASSERT_EQ(daykit_workday(c.calendar, INT32_MIN, kAll - 1, &day), DAYKIT_BUSDAY_OK);
  EXPECT_EQ(day, INT32_MAX);
  ASSERT_EQ(daykit_workday(c.calendar, INT32_MAX, 1 - kAll, &day), DAYKIT_BUSDAY_OK);
  EXPECT_EQ(day, INT32_MIN);
  day = 7;
  EXPECT_EQ(daykit_workday(c.calendar, INT32_MIN, kAll, &day), DAYKIT_BUSDAY_OUT_OF_RANGE);
  EXPECT_EQ(daykit_workday(c.calendar, INT32_MAX, -kAll, &day), DAYKIT_BUSDAY_OUT_OF_RANGE);
}

// Every day within 40 of each end, spans and moves up to 12 days either way,
// for calendars with holidays on the end days themselves.
TEST(SpreadsheetDays, EndsOfTheRangeAgainstAWalk) {
  for (const auto& mask : kEndMasks) {
    for (const auto& holidays : EndHolidaySets()) {
      const Calendar c(mask, holidays);
      for (const std::int64_t end : {std::int64_t{INT32_MIN}, std::int64_t{INT32_MAX}}) {
        for (std::int64_t day = end - 40; day <= end + 40; ++day) {
          if (day < INT32_MIN || day > INT32_MAX) continue;
          for (std::int64_t n = -12; n <= 12; ++n) c.Check(day, day + n, n);
        }
      }
    }
  }
}

// Random working weeks and dense holidays, anywhere in the range.
TEST(SpreadsheetDays, RandomCalendarsAgainstAWalk) {
  std::mt19937_64 random(26);
  std::uniform_int_distribution<std::int32_t> any_day(INT32_MIN / 2, INT32_MAX / 2);
  for (int round = 0; round < 100; ++round) {
    std::uint8_t mask[7];
    RandomWorkingWeek(random, mask);
    const DaykitDateSerial centre = any_day(random);
    std::vector<DaykitDateSerial> holidays(random() % 300);
    for (auto& h : holidays) h = centre + static_cast<DaykitDateSerial>(random() % 1000) - 500;
    const Calendar c(mask, holidays);
    for (int query = 0; query < 100; ++query) {
      const std::int64_t start = centre + static_cast<std::int64_t>(random() % 1400) - 700;
      const std::int64_t span = static_cast<std::int64_t>(random() % 801) - 400;
      const std::int64_t days = static_cast<std::int64_t>(random() % 401) - 200;
      c.Check(start, start + span, days);
    }
  }
}

}  // namespace
