// daykit_business.hpp: the RAII calendar over sys_days, its errors as
// exceptions and the nat roll as no day.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <fstream>
#include <string>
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

// A holiday file read once, its days for any span in sys_days, its refusal
// as an exception that carries the reason.
TEST(BusinessCalendarCpp, HolidayFileGivesSysDays) {
  const std::string path = testing::TempDir() + "cpp_wrapper_holidays.ics";
  std::ofstream(path, std::ios::binary)
      << "\xEF\xBB\xBF"
         "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20240101\r\n"
         "RRULE:FREQ=YEARLY\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
  const daykit::HolidayFile file(path);
  const std::vector<sys_days> days = file.Days(2024y / January / 1, 2026y / June / 1);
  EXPECT_EQ(days,
            (std::vector<sys_days>{2024y / January / 1, 2025y / January / 1, 2026y / January / 1}));
  EXPECT_EQ(file.Extent().first, sys_days{2024y / January / 1});
  const daykit::BusinessCalendar calendar("1111100", days);
  EXPECT_EQ(calendar.Count(2024y / January / 1, 2024y / February / 1), 22);
  EXPECT_TRUE(file.Days(2026y / June / 1, 2024y / June / 1).empty());
  // Past the years of sys_days' calendar the serials go on.
  EXPECT_EQ(file.Days(sys_days{year{-30000} / 1 / 1}, sys_days{year{30000} / 1 / 1}).size(),
            30000u - 2024u + 1u);

  std::ofstream(path, std::ios::binary) << "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\n";
  try {
    daykit::HolidayFile cut(path);
    ADD_FAILURE() << "a cut file was read";
  } catch (const daykit::HolidayFileError& error) {
    EXPECT_EQ(error.status(), DAYKIT_BUSDAY_BAD_FILE);
    EXPECT_EQ(std::string(error.what()),
              path +
                  ":2: the file is cut short: it ends inside the VEVENT begun on line 2 "
                  "(END:VEVENT, END:VCALENDAR missing)");
  }
  EXPECT_THROW(daykit::HolidayFile(path + ".missing"), daykit::HolidayFileError);
}

}  // namespace
