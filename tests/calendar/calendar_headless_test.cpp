// Without a window (no display: the backend gives a null handle) the calendar
// returns its checked start date at once.
#include <gtest/gtest.h>

#include <climits>

#include "calendar/calendar.h"
#include "runtime/values/day_number.h"
#include "testing/test_clock.h"

namespace daykit::calendar {
namespace {

TEST(CalendarWithoutWindow, ReturnsTheCheckedStartDate) {
  const runtime::DateSerial today = runtime::DATE(6, 15, 2031);
  testing::SetToday(today);
  struct Case {
    runtime::DateSerial start, result;
  };
  const Case cases[] = {
      {0, today},
      {runtime::DATE(12, 31, 1800), today},
      {runtime::DATE(1, 1, 1801), runtime::DATE(1, 1, 1801)},
      {runtime::DATE(3, 15, 1999), runtime::DATE(3, 15, 1999)},
      {runtime::DATE(12, 31, 2099), runtime::DATE(12, 31, 2099)},
      {runtime::DATE(1, 1, 2100), today},
      {INT_MIN, today},
      {INT_MAX, today},
  };
  for (const Case& c : cases) EXPECT_EQ(CCalendar(c.start), c.result) << c.start;
  testing::SetToday(testing::kDefaultToday);
}

}  // namespace
}  // namespace daykit::calendar
