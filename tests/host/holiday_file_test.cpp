// Holiday files: ISO lines, and iCalendar calendars shaped like those that
// calendar programs export, expanded against dates worked out independently.
#include "programs/daykit/holidays/holiday_file.h"

#include <date/date.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "programs/daykit/failure.h"
#include "programs/daykit/holidays/ics_holidays.h"

namespace daykit::host {
namespace {

// Serial 0 is 28 December 1800, so 1 January 1801 is serial 4. Every expected serial in these
// tests is counted from here with the date library, not with the code under test.
const date::sys_days kOrigin = date::sys_days{date::year{1800} / 12 / 28};

std::int32_t Serial(date::sys_days day) {
  return static_cast<std::int32_t>((day - kOrigin).count());
}

std::int32_t Serial(date::year_month_day day) {
  return Serial(date::sys_days{day});
}

// A set drops order and repeats, so a comparison through it checks which days come out, not how
// often or in what order.
std::set<std::int32_t> AsSet(std::vector<std::int32_t> days) {
  return {days.begin(), days.end()};
}

// Joins lines with CRLF, as the format has it.
std::string Crlf(const std::vector<std::string>& lines) {
  std::string text;
  // The last line gets its CRLF too, so joined texts always end in a line break.
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Yearly fixed dates with an exception, a floating weekday rule folded over
// two lines, a date-time start that recurs until a date, one-off dates, a
// span of several days, a cancelled event, a counted rule with a zone and a
// UTC date-time.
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
    "RRULE:FREQ=YEARLY;COUNT=3",
    "END:VEVENT",
    "BEGIN:VEVENT",
    "UID:late@example.com",
    "DTSTART:20240815T230000Z",
    "END:VEVENT",
    "END:VCALENDAR",
});

// The same holidays from the calendar arithmetic of the date library.
std::set<std::int32_t> ExpectedHolidays(int first_year, int last_year) {
  using namespace date;
  std::set<std::int32_t> days;
  // No event of kCalendar starts before 1990, so earlier years add nothing whatever first_year is.
  for (int y = std::max(first_year, 1990); y <= last_year; ++y) {
    // The EXDATE takes out New Year's Day 2000 alone; the yearly rule goes on in 2001.
    if (y != 2000) days.insert(Serial(year{y} / January / 1));
    days.insert(Serial(sys_days{year_month_weekday_last{year{y} / May / Monday[last]}}));
    // UNTIL=20301231 still admits 25 December 2030, which makes it the last one.
    if (y <= 2030) days.insert(Serial(year{y} / December / 25));
    // COUNT=3 includes the start itself: 2024, 2025 and 2026.
    if (y >= 2024 && y <= 2026) days.insert(Serial(year{y} / May / 1));
  }
  // DTEND is exclusive, so the break from 20241227 to 20241231 gives the 27th to the 30th. The
  // event at 23:00 UTC stays on 15 August, its written date, and the cancelled 4 July is absent on
  // purpose.
  for (const year_month_day one :
       {2024_y / April / 8, 2025_y / May / 12, 2026_y / November / 20, 2024_y / December / 27,
        2024_y / December / 28, 2024_y / December / 29, 2024_y / December / 30,
        2024_y / August / 15}) {
    days.insert(Serial(one));
  }
  // The one-off dates went in whatever the years asked for, so those outside first_year to
  // last_year are cut here.
  std::erase_if(days, [&](std::int32_t d) {
    return d < Serial(year{first_year} / January / 1) ||
           d > Serial(year{last_year} / December / 31);
  });
  return days;
}

// Both bounds belong to the window. The days come back as Expand leaves them, so a caller can
// still see repeats by counting them.
std::vector<std::int32_t> Expanded(const IcsEvents& events, std::int64_t first, std::int64_t last) {
  std::vector<std::int32_t> days;
  events.Expand(first, last, days);
  return days;
}

TEST(IcsHolidays, ExpandsARealShapedCalendar) {
  const IcsEvents events(kCalendar, "company.ics");
  using namespace date;
  // The window opens five years before the first event, so days produced ahead of a DTSTART would
  // show up as extras.
  const auto first = Serial(1985_y / January / 1), last = Serial(2100_y / December / 31);
  EXPECT_EQ(AsSet(Expanded(events, first, last)), ExpectedHolidays(1985, 2100));
  // The rule without end stops where the expansion does.
  EXPECT_EQ(events.LastExactDay(), Serial(year{kLastRecurrenceYear} / December / 31));
}

// Any window gives exactly the wide expansion's days inside it: the skip to
// the window's start loses nothing and adds nothing, also for the span of
// several days that starts before the window.
TEST(IcsHolidays, AnyWindowIsTheWideExpansionCut) {
  const IcsEvents events(kCalendar, "company.ics");
  using namespace date;
  // The wide expansion is the reference here; the test above ties the same range to independently
  // computed dates.
  const auto low = Serial(1985_y / January / 1), high = Serial(2100_y / December / 31);
  const std::set<std::int32_t> all = AsSet(Expanded(events, low, high));
  // The fixed seed draws the same windows on every run, so a failing one can be repeated.
  std::mt19937 random(21);
  std::uniform_int_distribution<std::int32_t> day(low, high);
  std::uniform_int_distribution<std::int32_t> width(0, 800);
  for (int k = 0; k < 300; ++k) {
    // The first window is pinned to 29 December 2024, inside the break that began on the 27th. The
    // 29th and 30th must still come out although their event starts before the window.
    const std::int32_t first = k == 0 ? Serial(2024_y / December / 29) : day(random);
    // A width of 0 gives a window of a single day. The cap at high keeps the window within what
    // the reference set covers.
    const std::int32_t last = std::min(first + width(random), high);
    // lower_bound keeps first and upper_bound stops just after last, so both ends count as inside.
    const std::set<std::int32_t> want(all.lower_bound(first), all.upper_bound(last));
    ASSERT_EQ(AsSet(Expanded(events, first, last)), want) << "window " << first << ".." << last;
  }
}

TEST(IcsHolidays, BoundedRulesAreExactToTheEnd) {
  const IcsEvents events(Crlf({"BEGIN:VCALENDAR", "BEGIN:VEVENT", "DTSTART;VALUE=DATE:20240101",
                               "RRULE:FREQ=MONTHLY;COUNT=5", "END:VEVENT", "END:VCALENDAR"}),
                         "count.ics");
  // With every rule bounded there is no day after which the expansion is cut short, and INT64_MAX
  // says so.
  EXPECT_EQ(events.LastExactDay(), INT64_MAX);
  // The five are the first of each month from January to May 2024. The size is taken from the
  // vector, not from a set, so a day given twice would fail.
  EXPECT_EQ(Expanded(events, INT32_MIN, INT32_MAX).size(), 5u);
}

// A bad event is refused with the line of its BEGIN:VEVENT and the reason.
TEST(IcsHolidays, RefusesBadEventsByLine) {
  struct Case {
    std::vector<std::string> event;  // the lines between the calendar's first event and END
    std::string message;             // what the UsageError says
  };
  const std::vector<std::string> good = {"BEGIN:VEVENT", "DTSTART;VALUE=DATE:20240101",
                                         "END:VEVENT"};
  const Case cases[] = {
      {{"BEGIN:VEVENT", "SUMMARY:no start", "END:VEVENT"}, "bad.ics:7: an event without DTSTART"},
      {{"BEGIN:VEVENT", "DTSTART;VALUE=DATE:20240101", "RRULE:FREQ=SOMETIMES", "END:VEVENT"},
       "bad.ics:7: Can't parse as RECUR value in RRULE property"},
      {{"BEGIN:VEVENT", "DTSTART;VALUE=DATE:tomorrow", "END:VEVENT"},
       "bad.ics:7: Can't parse as DATE value in DTSTART property"},
      {{"BEGIN:VEVENT", "DTSTART;VALUE=DATE:20241301", "END:VEVENT"},
       "bad.ics:7: DTSTART 20241301 is not a day of the calendar"},
      {{"BEGIN:VEVENT", "DTSTART;VALUE=DATE:20240101", "RDATE;VALUE=DATE:20230229", "END:VEVENT"},
       "bad.ics:7: RDATE 20230229 is not a day of the calendar"},
      {{"BEGIN:VEVENT", "DTSTART;VALUE=DATE:20240101", "EXDATE;VALUE=DATE:20240132", "END:VEVENT"},
       "bad.ics:7: EXDATE 20240132 is not a day of the calendar"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = {"BEGIN:VCALENDAR", "VERSION:2.0"};
    lines.insert(lines.end(), good.begin(), good.end());
    lines.push_back("");
    lines.insert(lines.end(), c.event.begin(), c.event.end());
    lines.push_back("END:VCALENDAR");
    try {
      IcsEvents events(Crlf(lines), "bad.ics");
      // Reached only when the constructor did not throw. Each case has at least three lines, which
      // the indexes 1 and 2 rely on.
      ADD_FAILURE() << "accepted: " << c.event[1] << " " << c.event[2];
    } catch (const UsageError& error) {
      // Only the beginning is compared, so the message may carry more text after the reason.
      EXPECT_TRUE(std::string(error.what()).starts_with(c.message)) << error.what();
    }
  }
}

TEST(IsoHolidays, ReadsDatesCommentsAndBlankLines) {
  const std::string text =
      "# company holidays\n"
      "2024-01-01\n"
      "\n"
      "  2024-12-25   # Christmas\r\n"
      "\t2024-02-29\r\n"
      "2024-01-01\n"
      "   # indented comment\n"
      "1801-01-01";
  using namespace date;
  // Days keep the order of the file and a repeated date stays twice. Leading blanks and tabs, a CR
  // before the line feed and a last line without a line break are all accepted.
  EXPECT_EQ(ReadIsoHolidays(text, "h.txt"),
            (std::vector<std::int32_t>{Serial(2024_y / January / 1), Serial(2024_y / December / 25),
                                       Serial(2024_y / February / 29), Serial(2024_y / January / 1),
                                       Serial(1801_y / January / 1)}));
}

TEST(IsoHolidays, RefusesABadLineByNumber) {
  struct Case {
    std::string text;
    std::string message;
  };
  // Two refusals are told apart: a text of the right shape that names no day, such as 2023-02-29,
  // and a text of another shape. A comment needs a blank between it and the date, and a bare
  // serial number is not a date. Comment and empty lines count towards the line number.
  const Case cases[] = {
      {"2024-01-01\n2023-02-29\n", "h.txt:2: '2023-02-29' is not a day of the calendar"},
      {"# x\n\n2024-13-01", "h.txt:3: '2024-13-01' is not a day of the calendar"},
      {"2024-1-5\n", "h.txt:1: '2024-1-5' is not a date YYYY-MM-DD"},
      {"2024-01-05 2024-01-06\n", "h.txt:1: '2024-01-05 2024-01-06' is not a date YYYY-MM-DD"},
      {"2024-01-05#x\n", "h.txt:1: '2024-01-05#x' is not a date YYYY-MM-DD"},
      {"today\n", "h.txt:1: 'today' is not a date YYYY-MM-DD"},
      {"81457\n", "h.txt:1: '81457' is not a date YYYY-MM-DD"},
  };
  for (const Case& c : cases) {
    try {
      ReadIsoHolidays(c.text, "h.txt");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const UsageError& error) {
      // The whole message is compared, unlike the calendar cases above.
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

// The form is told by the name or by the first line.
TEST(HolidayFile, ChoosesTheFormAndNamesUnreadableFiles) {
  const std::string dir = testing::TempDir();
  // Binary mode keeps the CRLFs and the byte order mark as given. The temporary stream is closed
  // at the end of its statement, so the text is on disk before the path is used. Names are
  // appended without a separator, so dir has to end in one.
  const auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(dir + name, std::ios::binary) << text;
    return dir + name;
  };
  const std::string calendar = Crlf({"BEGIN:VCALENDAR", "BEGIN:VEVENT",
                                     "DTSTART;VALUE=DATE:20240102", "END:VEVENT", "END:VCALENDAR"});
  using namespace date;
  // The three ways to be taken for a calendar: the extension in capitals, the first line under
  // another extension, and that first line behind a UTF-8 byte order mark.
  for (const std::string& path : {write("h21b_a.ICS", calendar), write("h21b_b.txt", calendar),
                                  write("h21b_e.txt", "\xEF\xBB\xBF" + calendar)}) {
    const HolidayFile file = ReadHolidayFile(path);
    EXPECT_EQ(HolidaysBetween(file, 0, INT32_MAX),
              std::vector<std::int32_t>{Serial(2024_y / January / 2)});
  }
  // The extension decides before the content does: ISO lines in a file named .ics are refused,
  // while the same text in a .txt file below is read.
  EXPECT_THROW(ReadHolidayFile(write("h21b_c.ics", "2024-01-02\n")), UsageError);
  EXPECT_EQ(ReadHolidayFile(write("h21b_d.txt", "2024-01-02\n")).days.size(), 1u);
  const std::string folder = dir + "h21b_folder.txt";
  // A folder left by an earlier run is no error for create_directory, so the test can be repeated.
  std::filesystem::create_directory(folder);
  for (const auto& [path, reason] :
       {std::pair{dir + "h21b_missing.txt", "No such file or directory"},
        std::pair{folder, "Is a directory"}}) {
    try {
      ReadHolidayFile(path);
      ADD_FAILURE() << path;
    } catch (const UsageError& error) {
      // The reasons are the system's own texts for ENOENT and EISDIR, so a folder must be reported
      // as a folder and not read as an empty file.
      EXPECT_EQ(std::string(error.what()), "cannot read holidays " + path + ": " + reason);
    }
  }
  std::filesystem::remove(folder);
}

}  // namespace
}  // namespace daykit::host
