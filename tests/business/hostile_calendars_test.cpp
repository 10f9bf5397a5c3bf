// Calendars built to crash, hang or exhaust memory, each answered or refused
// with a reason at once.
#include <date/date.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/business/holiday_file_fixture.h"

namespace daykit::holiday_file_test {
namespace {

using namespace date;

#if defined(__SANITIZE_ADDRESS__)
constexpr double kSlowdown = 8;  // the sanitizers' cost
#else
constexpr double kSlowdown = 1;
#endif

// Reads the steady clock, which does not jump when the system time is set, so a case's time is a
// true span.
double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Calendars built to crash, hang or exhaust memory: each is answered or
// refused with a reason at once.
TEST(HolidayFile, HostileCalendarsAreAnsweredOrRefusedAtOnce) {
  const std::string calendar_start = "BEGIN:VCALENDAR\r\n";
  const auto event = [](const std::string& body) {
    return "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\n" + body + "END:VEVENT\r\nEND:VCALENDAR\r\n";
  };
  std::string nested, components, thousand;
  for (int k = 0; k < 200000; ++k) nested += calendar_start;
  components = calendar_start;
  for (int k = 0; k < 400000; ++k) components += "BEGIN:X-NEST\r\n";
  thousand = calendar_start;
  // Days stop at 28, so each month has them: k = 13 gives 18010214. The pairs repeat every 84
  // events, so many rules cover the same days.
  for (int k = 0; k < 1000; ++k) {
    char start[16];
    std::snprintf(start, sizeof start, "1801%02d%02d", k % 12 + 1, k % 28 + 1);
    thousand += "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:" + std::string(start) +
                "\r\nRRULE:FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR\r\nEND:VEVENT\r\n";
  }
  thousand += "END:VCALENDAR\r\n";
  // One unfolded line of more than 8388608 characters.
  std::string long_line = "X-LONG:" + std::string(8 << 20, 'x');
  std::string parameters = "X-PARAMETERS";
  // The names differ, X-P0 to X-P39999, so the reader meets 40000 distinct parameters on one line.
  for (int k = 0; k < 40000; ++k) parameters += ";X-P" + std::to_string(k) + "=v";
  struct Case {
    std::string name;
    std::string text;
    std::int32_t first, last;
    int status;  // of the read, then of the days when the read is fine
    std::string reason;
  };
  const std::int32_t from = Serial(1801_y / 1 / 1), to = Serial(2500_y / 1 / 1);
  // 999999999 weeks are 6999999993 days, more than the 4294967296 that 32-bit serials can number.
  // The NUL is added as a one-character string, since a plain literal would end at it.
  const Case cases[] = {
      {"nested.ics", nested, 0, 0, DAYKIT_BUSDAY_BAD_FILE,
       ":33: components nested more than 32 deep"},
      {"components.ics", components, 0, 0, DAYKIT_BUSDAY_BAD_FILE,
       ":33: components nested more than 32 deep"},
      {"long-event.ics", event("DTSTART;VALUE=DATE:20240101\r\nDURATION:P999999999W\r\n"),
       INT32_MIN, INT32_MAX, DAYKIT_BUSDAY_SPAN_TOO_LONG, ""},
      {"minutely.ics",
       event("DTSTART;VALUE=DATE:18010101\r\nRRULE:FREQ=MINUTELY;COUNT=2147483647\r\n"), INT32_MIN,
       INT32_MAX, DAYKIT_BUSDAY_OK, ""},
      {"secondly.ics", event("DTSTART;VALUE=DATE:18010101\r\nRRULE:FREQ=SECONDLY\r\n"),
       Serial(2024_y / 1 / 1), Serial(2024_y / 7 / 1), DAYKIT_BUSDAY_OK, ""},
      {"thousand.ics", thousand, from, to, DAYKIT_BUSDAY_OK, ""},
      {"line.ics", event("DTSTART;VALUE=DATE:20240101\r\n" + long_line + "\r\n"), INT32_MIN,
       INT32_MAX, DAYKIT_BUSDAY_OK, ""},
      {"parameters.ics", event("DTSTART;VALUE=DATE:20240101\r\n" + parameters + ":v\r\n"),
       INT32_MIN, INT32_MAX, DAYKIT_BUSDAY_OK, ""},
      // A NUL ends nothing: the second calendar after it is not lost, the file is refused.
      {"nul.ics",
       event("DTSTART;VALUE=DATE:20240101\r\n") + std::string(1, '\0') +
           event("DTSTART;VALUE=DATE:20240102\r\n"),
       0, 0, DAYKIT_BUSDAY_BAD_FILE, ":6: holds a NUL byte: a holiday file is text"},
  };
  for (const Case& c : cases) {
    // Started before the file is written, so the limit below covers writing, reading and counting
    // together.
    const auto start = std::chrono::steady_clock::now();
    const std::string path = WriteFile(c.name, c.text);
    const Read read(path);
    int status = read.status;
    std::size_t count = 0;
    if (status == DAYKIT_BUSDAY_OK) {
      // Passes no room for the days, only a place for their count.
      status = daykit_holiday_file_days(read.file, c.first, c.last, nullptr, 0, &count);
    }
    EXPECT_EQ(status, c.status) << c.name << " " << read.Reason();
    if (!c.reason.empty()) {
      EXPECT_EQ(read.Reason(), path + c.reason);
    }
    EXPECT_LT(Seconds(start), 2 * kSlowdown) << c.name;
    std::filesystem::remove(path);
  }
  // The counted rule's last day: 2147483647 minutes from 1 January 1801 reach
  // into its 1491309th day.
  const Read minutely(WriteFile("minutely.ics", event("DTSTART;VALUE=DATE:18010101\r\n"
                                                      "RRULE:FREQ=MINUTELY;COUNT=2147483647\r\n")));
  // The widest window can be asked for because COUNT ends the rule.
  const std::vector<std::int32_t> days = minutely.Days(INT32_MIN, INT32_MAX);
  // The last instance is 2147483646 minutes after the first: 1491308 whole days and 126 minutes.
  // With the first day that makes 1491309. ASSERT keeps front() and back() off an empty list.
  ASSERT_EQ(days.size(), 1491309u);
  EXPECT_EQ(days.front(), Serial(1801_y / 1 / 1));
  EXPECT_EQ(days.back(), Serial(1801_y / 1 / 1) + 1491308);
}

}  // namespace
}  // namespace daykit::holiday_file_test
