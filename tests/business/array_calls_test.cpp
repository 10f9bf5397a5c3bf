// The array forms against the single calls, element by element, over random
// calendars and days anywhere in the range and every roll, with has_day and
// without: the same answers, a stop at the first element a single call
// refuses with its index and its status, and the refusals of a call itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <random>
#include <vector>

#include "daykit_business.h"
#include "tests/business/calendar_fixture.h"

namespace {

using daykit::business_test::Calendar;
using daykit::business_test::kRolls;
using daykit::business_test::RandomWorkingWeek;
constexpr DaykitDateSerial kUntouched = 12345;

// One offset query's answer from the single call.
struct Single {
  int status;
  DaykitDateSerial day;
};

// The array call's answers for every roll, against the single call's, with
// has_day (a nat is an answer) and without (a nat is refused).
void ExpectOffsetsAsSingle(const DaykitBusdayCalendar* c, const std::vector<DaykitDateSerial>& days,
                           const std::vector<std::int64_t>& offsets) {
  const size_t n = days.size();
  for (DaykitBusdayRoll roll : kRolls) {
    std::vector<Single> single(n);
    for (size_t i = 0; i < n; ++i) {
      single[i] = {0, kUntouched};
      single[i].status = daykit_busday_offset(c, days[i], offsets[i], roll, &single[i].day);
    }
    for (const bool with_has_day : {true, false}) {
      std::vector<DaykitDateSerial> result(n, kUntouched);
      std::vector<std::uint8_t> has_day(n, 7);
      size_t refused = 999999;
      const int status =
          daykit_busday_offset_array(c, days.data(), offsets.data(), n, roll, result.data(),
                                     with_has_day ? has_day.data() : nullptr, &refused);
      size_t stop = 0;
      while (stop < n && (single[stop].status == DAYKIT_BUSDAY_OK ||
                          (with_has_day && single[stop].status == DAYKIT_BUSDAY_NAT))) {
        ++stop;
      }
      ASSERT_EQ(refused, stop) << roll << " " << with_has_day;
      ASSERT_EQ(status, stop == n ? DAYKIT_BUSDAY_OK : single[stop].status) << roll;
      for (size_t i = 0; i < stop; ++i) {
        ASSERT_EQ(result[i], single[i].day) << roll << " element " << i;
        if (with_has_day) {
          ASSERT_EQ(has_day[i], single[i].status == DAYKIT_BUSDAY_OK) << i;
        }
      }
    }
  }
}

TEST(BusinessArrays, AnswerAsTheSingleCalls) {
  std::mt19937_64 random(27);
  std::uniform_int_distribution<std::int32_t> any_day(INT32_MIN, INT32_MAX);
  long elements = 0;
  for (int round = 0; round < 150; ++round) {
    std::uint8_t mask[7];
    RandomWorkingWeek(random, mask);
    // Days near a random centre, and some rounds near an end of the range,
    // where offsets leave it.
    const int where = round % 5;
    const std::int64_t centre = where == 0   ? INT32_MIN + 500
                                : where == 1 ? INT32_MAX - 500
                                             : any_day(random) / 2;
    const auto near = [&](int spread) {
      return static_cast<DaykitDateSerial>(centre + static_cast<std::int64_t>(random() % spread) -
                                           spread / 2);
    };
    std::vector<DaykitDateSerial> holidays(random() % 150);
    for (auto& h : holidays) h = near(1000);
    const Calendar c(mask, holidays);
    const size_t n = 1 + random() % 400;
    std::vector<DaykitDateSerial> days(n), others(n);
    std::vector<std::int64_t> offsets(n);
    for (size_t i = 0; i < n; ++i) {
      days[i] = near(1000);
      others[i] = near(1000);
      offsets[i] = static_cast<std::int64_t>(random() % 1601) - 800;
    }
    if (round % 7 == 0) offsets[random() % n] = INT64_MIN;

    std::vector<std::uint8_t> business(n, 7);
    std::vector<std::int64_t> counts(n, -1);
    size_t refused = 0;
    ASSERT_EQ(daykit_is_busday_array(c.calendar, days.data(), n, business.data(), &refused),
              DAYKIT_BUSDAY_OK);
    ASSERT_EQ(refused, n);
    ASSERT_EQ(daykit_busday_count_array(c.calendar, days.data(), others.data(), n, counts.data(),
                                        &refused),
              DAYKIT_BUSDAY_OK);
    ASSERT_EQ(refused, n);
    for (size_t i = 0; i < n; ++i) {
      std::uint8_t one = 7;
      std::int64_t count = -1;
      ASSERT_EQ(daykit_is_busday(c.calendar, days[i], &one), DAYKIT_BUSDAY_OK);
      ASSERT_EQ(daykit_busday_count(c.calendar, days[i], others[i], &count), DAYKIT_BUSDAY_OK);
      ASSERT_EQ(business[i], one) << days[i];
      ASSERT_EQ(counts[i], count) << days[i] << " " << others[i];
    }
    ExpectOffsetsAsSingle(c.calendar, days, offsets);
    elements += static_cast<long>(n);
  }
  EXPECT_GT(elements, 20000);
}

TEST(BusinessArrays, RefusalsOfTheCallItself) {
  const std::uint8_t mask[7] = {1, 1, 1, 1, 1, 0, 0};
  const Calendar c(mask, {});
  const DaykitDateSerial days[2] = {81457, 81458};
  const std::int64_t offsets[2] = {1, 1};
  std::uint8_t flags[2] = {7, 7};
  std::int64_t counts[2] = {7, 7};
  DaykitDateSerial found[2] = {7, 7};
  const auto bad_roll = static_cast<DaykitBusdayRoll>(6);
  struct Row {
    const char* call;
    int status;
    size_t refused;
    int expected;
    size_t expected_refused;
  };
  // Every call writes *refused: a sentinel shows one that does not.
  size_t r[16];
  std::fill(std::begin(r), std::end(r), SIZE_MAX);
  const Row rows[] = {
      {"is, no calendar", daykit_is_busday_array(nullptr, days, 2, flags, &r[0]), r[0],
       DAYKIT_BUSDAY_BAD_ARGUMENT, 0},
      {"is, no days", daykit_is_busday_array(c.calendar, nullptr, 2, flags, &r[1]), r[1],
       DAYKIT_BUSDAY_BAD_ARGUMENT, 0},
      {"is, no output", daykit_is_busday_array(c.calendar, days, 2, nullptr, &r[2]), r[2],
       DAYKIT_BUSDAY_BAD_ARGUMENT, 0},
      {"is, nothing to do", daykit_is_busday_array(c.calendar, nullptr, 0, nullptr, &r[3]), r[3],
       DAYKIT_BUSDAY_OK, 0},
      {"count, no calendar", daykit_busday_count_array(nullptr, days, days, 2, counts, &r[4]), r[4],
       DAYKIT_BUSDAY_BAD_ARGUMENT, 0},
      {"count, no ends", daykit_busday_count_array(c.calendar, days, nullptr, 2, counts, &r[5]),
       r[5], DAYKIT_BUSDAY_BAD_ARGUMENT, 0},
      {"count, no output", daykit_busday_count_array(c.calendar, days, days, 2, nullptr, &r[6]),
       r[6], DAYKIT_BUSDAY_BAD_ARGUMENT, 0},
      {"count, nothing to do",
       daykit_busday_count_array(c.calendar, nullptr, nullptr, 0, nullptr, &r[7]), r[7],
       DAYKIT_BUSDAY_OK, 0},
      {"offset, no calendar",
       daykit_busday_offset_array(nullptr, days, offsets, 2, DAYKIT_ROLL_NAT, found, flags, &r[8]),
       r[8], DAYKIT_BUSDAY_BAD_ARGUMENT, 0},
      {"offset, no offsets",
       daykit_busday_offset_array(c.calendar, days, nullptr, 2, DAYKIT_ROLL_NAT, found, flags,
                                  &r[9]),
       r[9], DAYKIT_BUSDAY_BAD_ARGUMENT, 0},
      {"offset, no output",
       daykit_busday_offset_array(c.calendar, days, offsets, 2, DAYKIT_ROLL_NAT, nullptr, flags,
                                  &r[10]),
       r[10], DAYKIT_BUSDAY_BAD_ARGUMENT, 0},
      {"offset, unknown roll",
       daykit_busday_offset_array(c.calendar, days, offsets, 2, bad_roll, found, flags, &r[11]),
       r[11], DAYKIT_BUSDAY_BAD_ARGUMENT, 0},
      {"offset, unknown roll and nothing to do",
       daykit_busday_offset_array(c.calendar, nullptr, nullptr, 0, bad_roll, nullptr, nullptr,
                                  &r[12]),
       r[12], DAYKIT_BUSDAY_BAD_ARGUMENT, 0},
      {"offset, nothing to do",
       daykit_busday_offset_array(c.calendar, nullptr, nullptr, 0, DAYKIT_ROLL_RAISE, nullptr,
                                  nullptr, &r[13]),
       r[13], DAYKIT_BUSDAY_OK, 0},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(row.status, row.expected) << row.call;
    EXPECT_EQ(row.refused, row.expected_refused) << row.call;
  }
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(flags[i], 7);
    EXPECT_EQ(counts[i], 7);
    EXPECT_EQ(found[i], 7);
  }
  // No place for the index: the status alone. A Saturday refused with raise.
  EXPECT_EQ(daykit_busday_offset_array(c.calendar, days, offsets, 2, DAYKIT_ROLL_RAISE, found,
                                       nullptr, nullptr),
            DAYKIT_BUSDAY_NOT_BUSINESS_DAY);
  EXPECT_EQ(found[0], 81460);  // Friday plus one: Monday
  EXPECT_EQ(daykit_is_busday_array(c.calendar, days, 2, flags, nullptr), DAYKIT_BUSDAY_OK);
  EXPECT_EQ(flags[0], 1);
  EXPECT_EQ(flags[1], 0);
}

// 64-bit days from an origin: each serial, or the first day beyond int32_t
// refused, at the ends of the range, for numpy's NaT and the ends of int64_t,
// and for random days of both.
TEST(BusinessArrays, SerialsFromWiderDays) {
  std::mt19937_64 random(1970);
  const std::int64_t origins[] = {0, 61730, -61730, std::int64_t{1} << 40,
                                  -(std::int64_t{1} << 40)};
  for (const std::int64_t origin : origins) {
    std::vector<std::int64_t> days = {INT64_MIN, INT64_MAX, 0, -1};
    for (const std::int64_t end : {std::int64_t{INT32_MIN}, std::int64_t{INT32_MAX}}) {
      for (std::int64_t d = -3; d <= 3; ++d) days.push_back(end - origin + d);
    }
    for (int i = 0; i < 200; ++i) days.push_back(static_cast<std::int64_t>(random()));
    for (int i = 0; i < 200; ++i) {
      days.push_back(static_cast<std::int32_t>(random()) - origin);  // in range
    }
    for (std::size_t i = 0; i < days.size(); ++i) {
      // The bounds moved by the origin, which is small enough not to overflow them.
      const bool fits = days[i] >= INT32_MIN - origin && days[i] <= INT32_MAX - origin;
      DaykitDateSerial got = 7;
      size_t refused = 99;
      const int status = daykit_busday_serials_from_days(&days[i], 1, origin, &got, &refused);
      ASSERT_EQ(status, fits ? DAYKIT_BUSDAY_OK : DAYKIT_BUSDAY_OUT_OF_RANGE)
          << days[i] << " " << origin;
      ASSERT_EQ(refused, fits ? 1u : 0u);
      if (fits) {
        ASSERT_EQ(got, days[i] + origin) << days[i] << " " << origin;
      }
    }
  }
  // A whole array: converted up to the first day refused, which it names.
  const std::int64_t days[] = {-61730, 0, 19727, INT64_MIN, 5};
  DaykitDateSerial serials[5] = {};
  size_t refused = 0;
  EXPECT_EQ(daykit_busday_serials_from_days(days, 5, 61730, serials, &refused),
            DAYKIT_BUSDAY_OUT_OF_RANGE);
  EXPECT_EQ(refused, 3u);
  EXPECT_EQ(serials[0], 0);
  EXPECT_EQ(serials[2], 81457);  // 5 January 2024
  EXPECT_EQ(daykit_busday_serials_from_days(days, 3, 61730, serials, &refused), DAYKIT_BUSDAY_OK);
  EXPECT_EQ(refused, 3u);
  EXPECT_EQ(
      daykit_busday_serials_from_days(days, 3, (std::int64_t{1} << 40) + 1, serials, &refused),
      DAYKIT_BUSDAY_BAD_ARGUMENT);
  EXPECT_EQ(daykit_busday_serials_from_days(nullptr, 3, 0, serials, &refused),
            DAYKIT_BUSDAY_BAD_ARGUMENT);
  EXPECT_EQ(daykit_busday_serials_from_days(nullptr, 0, 0, nullptr, &refused), DAYKIT_BUSDAY_OK);
}

}  // namespace
