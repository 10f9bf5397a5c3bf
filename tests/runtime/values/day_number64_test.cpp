// The 64-bit day-number conversions, which read and print every date of the
// daykit program, against an independent calendar: every day of years -32767
// to 32767, then round trips over the whole stated range.
#include <date/date.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "runtime/values/day_number.h"

namespace daykit::runtime {
namespace {

const date::sys_days kOrigin = date::sys_days{date::year{1800} / 12 / 28};

TEST(DayNumber64, EveryDayOfTheReferenceRange) {
  const date::sys_days first = date::sys_days{date::year::min() / 1 / 1};
  const date::sys_days last = date::sys_days{date::year::max() / 12 / 31};
  int failures = 0;
  for (date::sys_days day = first; day <= last && failures < 10; day += date::days{1}) {
    const date::year_month_day ymd{day};
    const std::int64_t serial = (day - kOrigin).count();
    const CivilDay civil = CivilFromDayNumber(serial);
    const bool same = civil.year == static_cast<int>(ymd.year()) &&
                      civil.month == static_cast<int>(static_cast<unsigned>(ymd.month())) &&
                      civil.day == static_cast<int>(static_cast<unsigned>(ymd.day()));
    const bool back = DayNumberFromCivil(civil.year, civil.month, civil.day) == serial;
    const bool weekday =
        WeekdayOfDayNumber(serial) == static_cast<int>(date::weekday{day}.c_encoding());
    if (!same || !back || !weekday) {
      ++failures;
      ADD_FAILURE() << date::format("%F", day) << " serial " << serial << ": " << civil.year << "-"
                    << civil.month << "-" << civil.day;
    }
  }
}

// Beyond the reference: each day converts back to itself, its next day is
// the next in the calendar, and the fields are in range, for |serial| < 2^50.
TEST(DayNumber64, RoundTripsOverTheStatedRange) {
  std::mt19937_64 random(81457);
  std::uniform_int_distribution<std::int64_t> pick(-(std::int64_t{1} << 50) + 1,
                                                   (std::int64_t{1} << 50) - 2);
  for (int k = 0; k < 200000; ++k) {
    const std::int64_t serial =
        k < 2 ? (k == 0 ? -(std::int64_t{1} << 50) + 1 : (std::int64_t{1} << 50) - 2)
              : pick(random);
    const CivilDay civil = CivilFromDayNumber(serial);
    ASSERT_GE(civil.month, 1) << serial;
    ASSERT_LE(civil.month, 12) << serial;
    ASSERT_GE(civil.day, 1) << serial;
    ASSERT_LE(civil.day, DaysInMonth(civil.year, civil.month)) << serial;
    ASSERT_EQ(DayNumberFromCivil(civil.year, civil.month, civil.day), serial);
    const CivilDay next = CivilFromDayNumber(serial + 1);
    const bool same_month =
        next.year == civil.year && next.month == civil.month && next.day == civil.day + 1;
    const bool next_month = next.day == 1 && civil.day == DaysInMonth(civil.year, civil.month) &&
                            (next.month == civil.month + 1 ||
                             (civil.month == 12 && next.month == 1 && next.year == civil.year + 1));
    ASSERT_TRUE(same_month || next_month) << serial;
  }
}

}  // namespace
}  // namespace daykit::runtime
