#include <gtest/gtest.h>

#include <random>

#include "dates/dates.h"
#include "testing/test_clock.h"
#include "tests/dates/reference.h"

namespace daykit::dates {
namespace {

using testing::SerialOf;

// The count as the plain per-day walk gives it: a short that adds 1 for every
// day from first to last that is neither Sunday nor Monday, the weekday from the
// reference.
std::int16_t WalkedWorkDays(std::int64_t first, std::int64_t last) {
  std::int16_t count = 0;
  int w = testing::WeekdayOf(first);
  for (std::int64_t x = first; x <= last; ++x) {
    if (w != 0 && w != 1) ++count;  // wraps modulo 65536
    w = w == 6 ? 0 : w + 1;
  }
  return count;
}

TEST(WorkDays, Examples) {
  const DateSerial sunday = SerialOf(2024, 1, 7);
  ASSERT_EQ(testing::WeekdayOf(sunday), 0);
  struct Case {
    DateSerial first, last;
    std::int16_t count;
  } cases[] = {
      {sunday, sunday + 6, 5},      // Sunday to Saturday: Tuesday to Saturday
      {sunday + 6, sunday + 6, 1},  // a Saturday alone
      {sunday, sunday + 1, 0},      // Sunday and Monday
      {sunday, sunday, 0},         {sunday + 1, sunday + 1, 0}, {sunday + 2, sunday + 2, 1},
      {sunday + 5, sunday + 5, 1}, {sunday + 3, sunday + 2, 0},  // first after last
      {INT32_MAX, INT32_MIN, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(WorkDays(c.first, c.last, 0), c.count);
}

// Random spans against the walk: negative serials, first after last, spans past
// 32767 counted days (the short wraps) and spans touching either end.
TEST(WorkDays, AgreesWithThePerDayWalk) {
  std::mt19937_64 rng(31);
  std::uniform_int_distribution<DateSerial> anywhere(-3'000'000, 3'000'000);
  std::uniform_int_distribution<int> length(-10, 120'000);
  std::uniform_int_distribution<int> near_end(0, 120'000);
  for (int i = 0; i < 600; ++i) {
    DateSerial first, last;
    switch (i % 3) {
      case 0:
        first = anywhere(rng);
        last = static_cast<DateSerial>(first + length(rng));
        break;
      case 1:  // ending at or near INT32_MAX
        last = INT32_MAX - (i % 2 ? 0 : near_end(rng) % 10);
        first = last - near_end(rng);
        break;
      default:  // starting at or near INT32_MIN
        first = INT32_MIN + (i % 2 ? 0 : near_end(rng) % 10);
        last = first + near_end(rng);
        break;
    }
    ASSERT_EQ(WorkDays(first, last, 0), WalkedWorkDays(first, last)) << first << " " << last;
  }
}

// Spans of every length up to 4 weeks from each weekday: every residue of the
// constant-time count.
TEST(WorkDays, EveryShortSpan) {
  for (DateSerial start : {-20, -7, 0, 3, 81457, INT32_MAX - 40}) {
    for (int first = 0; first < 7; ++first) {
      for (int n = -2; n < 28; ++n) {
        const DateSerial f = start + first;
        const DateSerial l = f + n;
        ASSERT_EQ(WorkDays(f, l, 0), WalkedWorkDays(f, l)) << f << " " << l;
      }
    }
  }
}

TEST(WorkDays, WholeRangeAndTodayFlag) {
  // 2^32 days are 613566756 weeks and 4 days; the constant-time count of the
  // whole range, modulo 65536, against its arithmetic.
  const std::int64_t weeks = (std::int64_t{1} << 32) / 7;
  const int rest_start = testing::WeekdayOf(INT32_MIN + weeks * 7);
  std::int64_t rest = 0;
  for (int k = 0; k < 4; ++k) rest += ((rest_start + k) % 7) >= 2;
  EXPECT_EQ(WorkDays(INT32_MIN, INT32_MAX, 0), static_cast<std::int16_t>(5 * weeks + rest));

  const DateSerial tuesday = SerialOf(2024, 1, 9);
  testing::SetToday(tuesday + 4);  // Saturday
  for (Flag f : {1, 2, 255}) EXPECT_EQ(WorkDays(tuesday, -5, f), 5) << int{f};
  testing::SetToday(testing::kDefaultToday);
}

TEST(BDate, Examples) {
  const DateSerial monday = SerialOf(2024, 1, 8);
  ASSERT_EQ(testing::WeekdayOf(monday), 1);
  struct Case {
    DateSerial date;
    std::int16_t days;
    Flag next;
    DateSerial result;
  } cases[] = {
      {monday, 0, 0, monday},           {monday + 4, 0, 0, monday + 4},   // Monday..Friday kept
      {monday + 5, 0, 0, monday + 7},   {monday + 6, 0, 0, monday + 7},   // Saturday, Sunday
      {monday + 4, 99, 1, monday + 7},  {monday + 5, -3, 2, monday + 7},  // next day after Fri, Sat
      {monday + 6, 0, 255, monday + 7}, {monday, 500, 1, monday + 1},     // after Sun, Mon
      {monday + 3, 0, 1, monday + 4},                                     // after Thursday
      {monday, -1, 0, monday},       // back to Sunday, then forward to that Monday
      {monday, -2, 0, monday},       // Saturday, forward to Monday
      {monday, 11, 0, monday + 11},  // the next Friday is kept
      {monday, 12, 0, monday + 14},  // the next Saturday becomes Monday
      {monday, -3, 0, monday - 3},   // back to a Friday
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BDate(c.date, c.days, c.next), c.result)
        << c.date << " " << c.days << " " << int{c.next};
  }
}

// Stepping off either end wraps modulo 2^32 as 32-bit serial arithmetic does;
// the weekend step that follows never passes INT32_MAX, a Monday.
TEST(BDate, EndsOfTheRange) {
  ASSERT_EQ(testing::WeekdayOf(INT32_MAX), 1);
  EXPECT_EQ(BDate(INT32_MAX - 1, 0, 0), INT32_MAX);  // Sunday
  EXPECT_EQ(BDate(INT32_MAX - 2, 0, 0), INT32_MAX);  // Saturday
  EXPECT_EQ(BDate(INT32_MAX - 3, 1, 0), INT32_MAX);
  // INT32_MAX + 1 wraps to INT32_MIN, a Friday.
  ASSERT_EQ(testing::WeekdayOf(INT32_MIN), 5);
  EXPECT_EQ(BDate(INT32_MAX, 0, 1), INT32_MIN);
  EXPECT_EQ(BDate(INT32_MAX, 32767, 0), INT32_MIN + 32766);  // a Thursday
  EXPECT_EQ(BDate(INT32_MIN, -1, 0), INT32_MAX);
  // Every result is Monday to Friday, wherever it lands.
  std::mt19937 rng(41);
  std::uniform_int_distribution<DateSerial> any(INT32_MIN, INT32_MAX);
  std::uniform_int_distribution<int> days(-32768, 32767);
  for (int i = 0; i < 100000; ++i) {
    const DateSerial d = any(rng);
    const auto n = static_cast<std::int16_t>(days(rng));
    const DateSerial r = BDate(d, n, 0);
    const int w = testing::WeekdayOf(r);
    ASSERT_TRUE(w >= 1 && w <= 5) << d << " " << n;
    const auto step = static_cast<DateSerial>(static_cast<std::uint32_t>(d) +
                                              static_cast<std::uint32_t>(std::int32_t{n}));
    const std::uint32_t moved = static_cast<std::uint32_t>(r) - static_cast<std::uint32_t>(step);
    ASSERT_LE(moved, 2u);
  }
}

}  // namespace
}  // namespace daykit::dates
