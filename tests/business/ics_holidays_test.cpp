// The iCalendar reader through the C calls: a calendar shaped like those
// that calendar programs export, and the rules, events and values of the
// format, expanded against dates worked out by the date library.
#include <date/date.h>
#include <date/iso_week.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/business/holiday_file_fixture.h"

namespace daykit::holiday_file_test {
namespace {

using namespace date;

std::set<std::int32_t> AsSet(const std::vector<std::int32_t>& days) {
  return {days.begin(), days.end()};
}

// Yearly fixed dates with an exception, a floating weekday rule folded over
// two lines, an all-day event an exporter writes with date-times that recurs
// until a date, one-off dates, a span of several days, a cancelled event, a
// counted rule with a zone, a UTC all-day date-time, and a meeting.
const std::string kCalendar = Crlf({
    "BEGIN:VCALENDAR",
    "VERSION:2.0",
    "PRODID:-//Example Corp//Company Holidays//EN",
    "BEGIN:VEVENT",
    "UID:new-year@example.com",
    "DTSTART;VALUE=DATE:19900101",
    "DTEND;VALUE=DATE:19900102",
    "RRULE:FREQ=YEARLY",
    "EXDATE;VALUE=DATE:20000101",
    "SUMMARY:New Year's Day",
    "END:VEVENT",
    "BEGIN:VEVENT",
    "UID:memorial@example.com",
    "DTSTART;VALUE=DATE:19900528",
    "RRULE:FREQ=YEARLY;BY",
    " MONTH=5;BYDAY=-1MO",
    "SUMMARY:Memorial Day",
    "END:VEVENT",
    "BEGIN:VEVENT",
    "UID:christmas@example.com",
    "DTSTART:19901225T000000",
    "DTEND:19901226T000000",
    "X-MICROSOFT-CDO-ALLDAYEVENT:TRUE",
    "RRULE:FREQ=YEARLY;UNTIL=20301231T000000",
    "DESCRIPTION:A description long enough that the exporting program folded",
    "  it onto a second line",
    "END:VEVENT",
    "BEGIN:VEVENT",
    "UID:one-offs@example.com",
    "DTSTART;VALUE=DATE:20240408",
    "RDATE;VALUE=DATE:20250512,20261120",
    "END:VEVENT",
    "BEGIN:VEVENT",
    "UID:winter-break@example.com",
    "DTSTART;VALUE=DATE:20241227",
    "DTEND;VALUE=DATE:20241231",
    "END:VEVENT",
    "BEGIN:VEVENT",
    "UID:cancelled@example.com",
    "STATUS:CANCELLED",
    "DTSTART;VALUE=DATE:20240704",
    "END:VEVENT",
    "BEGIN:VEVENT",
    "UID:may-day@example.com",
    "DTSTART;TZID=Europe/Berlin:20240501T000000",
    "X-MICROSOFT-CDO-ALLDAYEVENT:TRUE",
    "RRULE:FREQ=YEARLY;COUNT=3",
    "END:VEVENT",
    "BEGIN:VEVENT",
    "UID:late@example.com",
    "DTSTART:20240815T230000Z",
    "X-MICROSOFT-CDO-ALLDAYEVENT:TRUE",
    "END:VEVENT",
    "BEGIN:VEVENT",
    "UID:meeting@example.com",
    "DTSTART:20240110T090000",
    "DTEND:20240110T100000",
    "RRULE:FREQ=WEEKLY",
    "END:VEVENT",
    "END:VCALENDAR",
});

// The same holidays from the calendar arithmetic of the date library.
std::set<std::int32_t> ExpectedHolidays(int first_year, int last_year) {
  std::set<std::int32_t> days;
  for (int y = std::max(first_year, 1990); y <= last_year; ++y) {
    if (y != 2000) days.insert(Serial(year{y} / January / 1));
    days.insert(Serial(sys_days{year_month_weekday_last{year{y} / May / Monday[last]}}));
    if (y <= 2030) days.insert(Serial(year{y} / December / 25));
    if (y >= 2024 && y <= 2026) days.insert(Serial(year{y} / May / 1));
  }
  for (const year_month_day one :
       {2024_y / April / 8, 2025_y / May / 12, 2026_y / November / 20, 2024_y / December / 27,
        2024_y / December / 28, 2024_y / December / 29, 2024_y / December / 30,
        2024_y / August / 15}) {
    days.insert(Serial(one));
  }
  std::erase_if(days, [&](std::int32_t d) {
    return d < Serial(year{first_year} / January / 1) ||
           d > Serial(year{last_year} / December / 31);
  });
  return days;
}

TEST(IcsHolidays, ExpandsARealShapedCalendar) {
  const Read read(WriteFile("company.ics", kCalendar));
  ASSERT_EQ(read.status, DAYKIT_BUSDAY_OK) << read.Reason();
  // Exact to any year: past 2582, where an expansion by libical stops, too.
  const auto first = Serial(1985_y / January / 1), last = Serial(year{3000} / December / 31);
  EXPECT_EQ(AsSet(read.Days(first, last)), ExpectedHolidays(1985, 3000));
  DaykitDateSerial from = 0, to = 0;
  ASSERT_EQ(daykit_holiday_file_extent(read.file, &from, &to), DAYKIT_BUSDAY_OK);
  EXPECT_EQ(from, Serial(1990_y / January / 1));
  EXPECT_EQ(to, INT32_MAX);  // New Year's Day recurs without end
}

// Any window gives exactly the wide expansion's days inside it: the skip to
// the window's start loses nothing and adds nothing, also for the span of
// several days that starts before the window.
TEST(IcsHolidays, AnyWindowIsTheWideExpansionCut) {
  const Read read(WriteFile("company.ics", kCalendar));
  const auto low = Serial(1985_y / January / 1), high = Serial(2100_y / December / 31);
  const std::set<std::int32_t> all = AsSet(read.Days(low, high));
  std::mt19937 random(21);
  std::uniform_int_distribution<std::int32_t> day(low, high);
  std::uniform_int_distribution<std::int32_t> width(0, 800);
  for (int k = 0; k < 300; ++k) {
    const std::int32_t first = k == 0 ? Serial(2024_y / December / 29) : day(random);
    const std::int32_t last = std::min(first + width(random), high);
    const std::set<std::int32_t> want(all.lower_bound(first), all.upper_bound(last));
    ASSERT_EQ(AsSet(read.Days(first, last)), want) << "window " << first << ".." << last;
  }
}

TEST(IcsHolidays, BoundedRulesAreExactToTheEnd) {
  EXPECT_EQ(
      DaysOf("count.ics", Crlf({"BEGIN:VCALENDAR", "BEGIN:VEVENT", "DTSTART;VALUE=DATE:20240101",
                                "RRULE:FREQ=MONTHLY;COUNT=5", "END:VEVENT", "END:VCALENDAR"}))
          .size(),
      5u);
}

// Which events are holidays and which of their days.
TEST(IcsHolidays, ReadsAllDayEventsOnly) {
  struct Case {
    std::vector<std::string> event;  // between BEGIN:VEVENT and END:VEVENT
    std::vector<year_month_day> days;
  };
  const Case cases[] = {
      {{"DTSTART:20240110T090000", "DTEND:20240110T100000"}, {}},  // a meeting
      {{"DTSTART:20240110T000000", "DTEND:20240111T000000"}, {}},  // a day-long one, unmarked
      {{"DTSTART:20240110T000000", "DTEND:20240112T000000", "X-MICROSOFT-CDO-ALLDAYEVENT:TRUE"},
       {2024_y / 1 / 10, 2024_y / 1 / 11}},
      {{"DTSTART;TZID=W. Europe Standard Time:20240110T000000", "DURATION:PT24H",
        "X-MICROSOFT-CDO-ALLDAYEVENT:TRUE"},
       {2024_y / 1 / 10}},
      {{"DTSTART:20240110", "DTEND:20240111"}, {2024_y / 1 / 10}},  // a date without VALUE=DATE
      {{"DTSTART;VALUE=DATE:20240110", "DTEND;VALUE=DATE:20240110"}, {2024_y / 1 / 10}},
      {{"DTSTART;VALUE=DATE:20240110", "DURATION:P1W"},
       {2024_y / 1 / 10, 2024_y / 1 / 11, 2024_y / 1 / 12, 2024_y / 1 / 13, 2024_y / 1 / 14,
        2024_y / 1 / 15, 2024_y / 1 / 16}},
      {{"DTSTART;VALUE=DATE:20240110", "STATUS:CANCELLED"}, {}},
      {{"DTSTART;VALUE=DATE:20240110", "RDATE;VALUE=PERIOD:20240201T000000/20240203T000000"},
       {2024_y / 1 / 10, 2024_y / 2 / 1, 2024_y / 2 / 2}},
      {{"DTSTART;VALUE=DATE:20240110", "RRULE:FREQ=WEEKLY;COUNT=3", "EXDATE;VALUE=DATE:20240110",
        "BEGIN:VALARM", "TRIGGER:-PT15M", "ACTION:DISPLAY", "DTSTART:20240101T000000",
        "END:VALARM"},
       {2024_y / 1 / 17, 2024_y / 1 / 24}},
      // A rule that repeats within a day adds each day once.
      {{"DTSTART;VALUE=DATE:20240110", "RRULE:FREQ=MINUTELY;COUNT=1441"},
       {2024_y / 1 / 10, 2024_y / 1 / 11}},
      {{"DTSTART:20240110T230000", "X-MICROSOFT-CDO-ALLDAYEVENT:TRUE",
        "RRULE:FREQ=HOURLY;INTERVAL=12;BYHOUR=11;COUNT=3"},
       {2024_y / 1 / 10, 2024_y / 1 / 11, 2024_y / 1 / 12}},  // DTSTART counts first
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = {"BEGIN:VCALENDAR", "BEGIN:VEVENT"};
    lines.insert(lines.end(), c.event.begin(), c.event.end());
    lines.insert(lines.end(), {"END:VEVENT", "END:VCALENDAR"});
    std::vector<std::int32_t> want;
    for (const year_month_day day : c.days) want.push_back(Serial(day));
    EXPECT_EQ(DaysOf("events.ics", Crlf(lines)), want) << c.event[0] << " " << c.event[1];
  }
}

// An instance that another event with the UID and a RECURRENCE-ID moves or
// cancels leaves the rule's days.
TEST(IcsHolidays, ReplacedInstancesMove) {
  const std::string text =
      Crlf({"BEGIN:VCALENDAR", "BEGIN:VEVENT", "UID:day-off", "DTSTART;VALUE=DATE:20240105",
            "RRULE:FREQ=MONTHLY;COUNT=4", "END:VEVENT", "BEGIN:VEVENT", "UID:day-off",
            "RECURRENCE-ID;VALUE=DATE:20240205", "DTSTART;VALUE=DATE:20240209", "END:VEVENT",
            "BEGIN:VEVENT", "UID:day-off", "RECURRENCE-ID;VALUE=DATE:20240305", "STATUS:CANCELLED",
            "DTSTART;VALUE=DATE:20240305", "END:VEVENT", "END:VCALENDAR"});
  EXPECT_EQ(DaysOf("moved.ics", text),
            (std::vector<std::int32_t>{Serial(2024_y / 1 / 5), Serial(2024_y / 2 / 9),
                                       Serial(2024_y / 4 / 5)}));
}

// Every value of every RDATE and EXDATE line is read, folded or not, however many.
TEST(IcsHolidays, ReadsEveryValueOfALongLine) {
  std::vector<std::int32_t> want;
  std::string rdate = "RDATE;VALUE=DATE:", exdate = "EXDATE;VALUE=DATE:";
  for (int k = 0; k < 3000; ++k) {
    const sys_days day = sys_days{1900_y / 1 / 1} + days{k * 29};
    if (k > 0) rdate += ',';
    rdate += format("%Y%m%d", day);
    if (k % 3 == 2) {
      if (k > 2) exdate += ',';
      exdate += format("%Y%m%d", day);
    } else if (k > 0) {
      want.push_back(Serial(day));
    }
  }
  std::vector<std::string> lines = {"BEGIN:VCALENDAR", "BEGIN:VEVENT",
                                    "DTSTART;VALUE=DATE:19000101"};
  for (const std::string& line : {rdate, exdate}) {
    lines.push_back(line.substr(0, 75));
    for (std::size_t at = 75; at < line.size(); at += 74) {
      lines.push_back(" ");
      lines.back().append(line, at, 74);
    }
  }
  lines.insert(lines.end(), {"END:VEVENT", "END:VCALENDAR"});
  want.insert(want.begin(), Serial(1900_y / 1 / 1));
  EXPECT_EQ(DaysOf("long.ics", Crlf(lines)), want);
}

// BYWEEKNO counts weeks as ISO 8601 does with WKST=MO (the date library's
// iso_week), from either end of the week-year.
TEST(IcsHolidays, WeekNumbersAreIsoWeeks) {
  for (const int week : {1, 2, 26, 52, 53, -1, -2, -53}) {
    for (int y = 2000; y <= 2030; y += 3) {
      const std::string text = Crlf(
          {"BEGIN:VCALENDAR", "BEGIN:VEVENT", "DTSTART;VALUE=DATE:" + std::to_string(y) + "0101",
           "RRULE:FREQ=YEARLY;BYWEEKNO=" + std::to_string(week) + ";BYDAY=MO,TH,SU", "END:VEVENT",
           "END:VCALENDAR"});
      std::vector<std::int32_t> want = {Serial(year{y} / 1 / 1)};
      for (sys_days day = sys_days{year{y} / 1 / 2}; day <= sys_days{year{y + 1} / 12 / 31};
           day += days{1}) {
        const iso_week::year_weeknum_weekday iso{day};
        const int weeks = static_cast<int>(unsigned{iso_week::year_lastweek{iso.year()}.weeknum()});
        const int number = static_cast<int>(unsigned{iso.weeknum()});
        const unsigned weekday = unsigned{iso.weekday()};
        if ((weekday == 1 || weekday == 4 || weekday == 7) &&
            (number == week || number - weeks - 1 == week)) {
          want.push_back(Serial(day));
        }
      }
      EXPECT_EQ(DaysOf("weeks.ics", text, Serial(year{y} / 1 / 1), Serial(year{y + 1} / 12 / 31)),
                want)
          << "BYWEEKNO=" << week << " from " << y;
    }
  }
}

}  // namespace
}  // namespace daykit::holiday_file_test
