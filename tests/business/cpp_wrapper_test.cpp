// daykit_business.hpp: the RAII calendar over sys_days, its errors as
// exceptions and the nat roll as no day.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <vector>

#include "daykit_business.hpp"

namespace {

using namespace std::chrono;

TEST(BusinessCalendarCpp, AnswersInSysDays) {
  const sys_days new_year = 2024y / January / 1;
  const daykit::BusinessCalendar calendar("Mon Tue Wed Thu Fri", {new_year});
  EXPECT_EQ(calendar.Count(new_year, 2024y / February / 1), 22);
  EXPECT_EQ(calendar.Count(2024y / February / 1, new_year), -22);
  EXPECT_EQ(calendar.Offset(2024y / January / 5, 3), sys_days{2024y / January / 10});
  EXPECT_EQ(calendar.Offset(new_year, 0, DAYKIT_ROLL_NAT), std::nullopt);
  EXPECT_EQ(calendar.Offset(new_year, 0, DAYKIT_ROLL_BACKWARD), sys_days{2023y / December / 29});
  EXPECT_FALSE(calendar.IsBusday(new_year));
  EXPECT_TRUE(calendar.IsBusday(2024y / January / 2));

  // Sunday to Thursday from flags; a holiday beyond the serial range is no
  // business day anyway and is left out.
  const std::vector<sys_days> holidays = {2024y / January / 7, year{-6000000} / January / 1};
  const daykit::BusinessCalendar sunday_to_thursday({1, 1, 1, 1, 0, 0, 1}, holidays);
  EXPECT_EQ(sunday_to_thursday.Count(2024y / January / 5, 2024y / January / 12), 4);
  EXPECT_EQ(sunday_to_thursday.Offset(2024y / January / 5, 0, DAYKIT_ROLL_FORWARD),
            sys_days{2024y / January / 8});
}

// The header's example, a weekend text, and the refusals as exceptions.
TEST(BusinessCalendarCpp, SpreadsheetCalls) {
  const sys_days new_year = 2024y / January / 1;
  const daykit::BusinessCalendar sheet(daykit::WeekendCode(11), {new_year});
  EXPECT_EQ(sheet.NetworkDays(new_year, 2024y / January / 31), 26);
  EXPECT_EQ(sheet.NetworkDays(2024y / January / 31, new_year), -26);
  EXPECT_EQ(sheet.WorkDay(2024y / January / 6, 1), sys_days{2024y / January / 8});
  EXPECT_EQ(sheet.WorkDay(new_year, 0), new_year);
  const daykit::BusinessCalendar friday_saturday(daykit::WeekendDays("0000110"));
  EXPECT_EQ(friday_saturday.WorkDay(2024y / January / 4, 1), sys_days{2024y / January / 7});
  EXPECT_EQ(daykit::WeekendCode(7), daykit::WeekendDays("0000110"));
  for (const int code : {0, 8, 18}) {
    EXPECT_THROW(daykit::WeekendCode(code), daykit::BusdayError) << code;
  }
  EXPECT_THROW(daykit::WeekendDays("11"), daykit::BusdayError);
  EXPECT_THROW(daykit::BusinessCalendar(daykit::WeekendDays("1111111")), daykit::BusdayError);
  EXPECT_THROW(sheet.WorkDay(new_year, INT64_MAX), daykit::BusdayError);
}

TEST(BusinessCalendarCpp, ErrorsCarryTheirStatus) {
  const daykit::BusinessCalendar calendar;  // Monday to Friday
  const auto status_of = [](auto call) {
    try {
      call();
    } catch (const daykit::BusdayError& error) {
      EXPECT_STREQ(error.what(), daykit_busday_message(error.status()));
      return error.status();
    }
    return 0;
  };
  const sys_days saturday = 2024y / January / 6;
  const sys_days beyond = sys_days{1800y / December / 28} + days{std::int64_t{INT32_MAX} + 1};
  EXPECT_EQ(status_of([&] { calendar.Offset(saturday, 1); }), DAYKIT_BUSDAY_NOT_BUSINESS_DAY);
  EXPECT_EQ(status_of([&] { calendar.Offset(saturday, INT64_MAX, DAYKIT_ROLL_FORWARD); }),
            DAYKIT_BUSDAY_OUT_OF_RANGE);
  EXPECT_EQ(status_of([&] { calendar.IsBusday(beyond); }), DAYKIT_BUSDAY_OUT_OF_RANGE);
  EXPECT_EQ(status_of([&] { calendar.Count(saturday, beyond); }), DAYKIT_BUSDAY_OUT_OF_RANGE);
  EXPECT_EQ(status_of([] { daykit::BusinessCalendar("0000000"); }), DAYKIT_BUSDAY_NO_BUSINESS_DAYS);
  EXPECT_EQ(status_of([] { daykit::BusinessCalendar("Monday"); }), DAYKIT_BUSDAY_BAD_ARGUMENT);
  EXPECT_EQ(status_of([] { daykit::BusinessCalendar(std::array<bool, 7>{}); }),
            DAYKIT_BUSDAY_NO_BUSINESS_DAYS);
}

}  // namespace
