// The holiday-file reader through its C calls: iCalendar calendars shaped
// like those that calendar programs export, expanded against dates worked
// out by the date library; every fault as a row naming its own line; every
// encoding of both forms; files that never end, fail to read or come from
// a pipe; and hostile calendars that must be answered or refused at once.
#include <date/date.h>
#include <date/iso_week.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "daykit_business.h"

namespace {

using namespace date;

const sys_days kOrigin = sys_days{year{1800} / 12 / 28};

std::int32_t Serial(sys_days day) {
  return static_cast<std::int32_t>((day - kOrigin).count());
}
std::int32_t Serial(year_month_day day) {
  return Serial(sys_days{day});
}

#if defined(__SANITIZE_ADDRESS__)
constexpr double kSlowdown = 8;  // the sanitizers' cost
#else
constexpr double kSlowdown = 1;
#endif

// Joins lines with CRLF, as the format has it.
std::string Crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The files of this process: ctest runs the tests side by side.
std::string Folder() {
  return testing::TempDir() + "holiday_file_test_" + std::to_string(getpid());
}

struct RemoveFiles : testing::Environment {
  void TearDown() override { std::filesystem::remove_all(Folder()); }
};
testing::Environment* const kRemoveFiles = testing::AddGlobalTestEnvironment(new RemoveFiles);

std::string WriteFile(const std::string& name, const std::string& bytes) {
  const std::string folder = Folder();
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/" + name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// A file read through the C calls, freed when it goes.
struct Read {
  explicit Read(const std::string& path) { status = daykit_holiday_file_read(path.c_str(), &file); }
  ~Read() { daykit_holiday_file_free(file); }
  Read(const Read&) = delete;
  Read& operator=(const Read&) = delete;

  std::string Reason() const { return daykit_holiday_file_reason(file); }

  // The days of [first, last], asking for their number first.
  std::vector<std::int32_t> Days(std::int32_t first, std::int32_t last) const {
    std::size_t count = 0;
    EXPECT_EQ(daykit_holiday_file_days(file, first, last, nullptr, 0, &count), DAYKIT_BUSDAY_OK);
    std::vector<std::int32_t> days(count);
    std::size_t written = 0;
    EXPECT_EQ(daykit_holiday_file_days(file, first, last, days.data(), count, &written),
              DAYKIT_BUSDAY_OK);
    EXPECT_EQ(written, count);
    return days;
  }

  int status = -1;
  DaykitHolidayFile* file = nullptr;
};

std::vector<std::int32_t> DaysOf(const std::string& name, const std::string& text,
                                 std::int32_t first = INT32_MIN, std::int32_t last = INT32_MAX) {
  const Read read(WriteFile(name, text));
  EXPECT_EQ(read.status, DAYKIT_BUSDAY_OK) << read.Reason();
  return read.status == DAYKIT_BUSDAY_OK ? read.Days(first, last) : std::vector<std::int32_t>{};
}

std::set<std::int32_t> AsSet(const std::vector<std::int32_t>& days) {
  return {days.begin(), days.end()};
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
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

// Each iCalendar fault on a small fixture: the reason names its own line, in
// DayKit's words. The lines go between a good event and END:VCALENDAR unless
// a row gives the whole file.
TEST(IcsHolidays, RefusesEachFaultByItsOwnLine) {
  struct Case {
    std::vector<std::string> lines;
    std::string reason;  // after "bad.ics:"
    bool whole = false;
  };
  const auto event = [](std::vector<std::string> body) {
    body.insert(body.begin(), "BEGIN:VEVENT");
    body.push_back("END:VEVENT");
    return body;
  };
  const std::string start = "DTSTART;VALUE=DATE:20240101";
  const Case cases[] = {
      {event({"SUMMARY:no start"}), "7: the VEVENT begun here has no DTSTART"},
      {event({start, "RRULE:FREQ=SOMETIMES"}),
       "9: RRULE part 'FREQ=SOMETIMES' is none of SECONDLY, MINUTELY, HOURLY, DAILY, WEEKLY, "
       "MONTHLY, YEARLY"},
      {event({"DTSTART;VALUE=DATE:tomorrow"}),
       "8: DTSTART 'tomorrow' is not a date YYYYMMDD or a date-time YYYYMMDDTHHMMSS"},
      // libical reads these loosely: 3 January, 8 October.
      {event({"DTSTART;VALUE=DATE:2024013x"}),
       "8: DTSTART '2024013x' is not a date YYYYMMDD or a date-time YYYYMMDDTHHMMSS"},
      {event({"DTSTART;VALUE=DATE:2024 108"}),
       "8: DTSTART '2024 108' is not a date YYYYMMDD or a date-time YYYYMMDDTHHMMSS"},
      {event({"DTSTART;VALUE=DATE:20241301"}), "8: DTSTART '20241301': there is no month 13"},
      {event({start, "RDATE;VALUE=DATE:20240301,20230229"}),
       "9: RDATE '20230229': February 2023 has 28 days"},
      {event({start, "EXDATE;VALUE=DATE:20240132"}),
       "9: EXDATE '20240132': January 2024 has 31 days"},
      {event({start, "RRULE:FREQ=MONTHLY;BYDAY=2147483647MO"}),
       "9: RRULE part 'BYDAY=2147483647MO' holds '2147483647MO', not a weekday MO to SU with an "
       "optional ordinal 1 to 53 or -53 to -1 (2MO, -1FR)"},
      {event({start, "RRULE:FREQ=DAILY;COUNT=2147483648"}),
       "9: RRULE part 'COUNT=2147483648' is larger than 2147483647"},
      {event({start, "RRULE:FREQ=DAILY;INTERVAL=0"}),
       "9: RRULE part 'INTERVAL=0' is 0: it counts from 1"},
      {event({start, "RRULE:FREQ=DAILY;COUNT=2;UNTIL=20250101"}),
       "9: RRULE has both COUNT and UNTIL: one ends a rule"},
      {event({start, "RRULE:FREQ=MONTHLY;BYWEEKNO=3"}),
       "9: RRULE BYWEEKNO is only for FREQ=YEARLY"},
      {event({start, "RRULE:FREQ=DAILY;BYSETPOS=1"}),
       "9: RRULE BYSETPOS needs another BY part to choose from"},
      {event({start, "RRULE:FREQ=DAILY;BYHOUR=9"}),
       "9: RRULE BYHOUR, BYMINUTE and BYSECOND need a DTSTART with a time of day, not a date"},
      {event({start, "RRULE:FREQ=HOURLY;INTERVAL=5"}),
       "9: RRULE INTERVAL=5 does not divide the day: a rule that repeats within a day steps by a "
       "divisor of 24 hours, 1440 minutes or 86400 seconds"},
      {event({start, "RRULE:FREQ=YEARLY;FREQ=DAILY"}),
       "9: RRULE part 'FREQ=DAILY' is a second FREQ"},
      {event({start, "RRULE:FREQ=YEARLY;BYEASTER=0"}),
       "9: RRULE part 'BYEASTER=0' is not one of FREQ, UNTIL, COUNT, INTERVAL, BYSECOND, BYMINUTE, "
       "BYHOUR, BYDAY, BYMONTHDAY, BYYEARDAY, BYWEEKNO, BYMONTH, BYSETPOS, WKST"},
      {event({start, "DURATION:PT1H"}),
       "9: DURATION of an event on dates counts days or weeks (P1D, P2W), not hours"},
      {event({start, "DURATION:-P1D"}), "9: DURATION '-P1D' is negative"},
      {event({start, "DURATION:P1W1D"}),
       "9: DURATION 'P1W1D' is not a duration such as P1D, P2W or PT1H30M"},
      {event({start, "DURATION:P9999999999D"}),
       "9: DURATION 'P9999999999D': a number of more than nine digits"},
      {event({start, "DTEND:20240102T000000"}),
       "9: DTEND is a date-time where DTSTART (line 8) is a date"},
      {event({start, "DTEND;VALUE=DATE:20231231"}), "9: DTEND is before DTSTART (line 8)"},
      {event({start, "DTEND;VALUE=DATE:20240102", "DURATION:P1D"}),
       "10: DURATION beside DTEND (line 9): an event has one end"},
      {event({start, "DTSTART;VALUE=DATE:20240102"}),
       "9: DTSTART is a second DTSTART in the event (the first is on line 8)"},
      {event({"DTSTART;VALUE=DATE:20240101T090000"}),
       "8: DTSTART VALUE=DATE, but '20240101T090000' is not a date YYYYMMDD"},
      {event({"DTSTART;VALUE=TEXT:20240101"}), "8: DTSTART VALUE=TEXT is not DATE or DATE-TIME"},
      {event({start, "EXRULE:FREQ=YEARLY"}),
       "9: EXRULE is not read here (RFC 5545 has dropped it): list the days in EXDATE"},
      {event({start, "RECURRENCE-ID;RANGE=THISANDFUTURE:20250101"}),
       "9: RECURRENCE-ID with RANGE=THISANDFUTURE is not read here: give the changed instances one "
       "by one"},
      {event({start, "X-MICROSOFT-CDO-ALLDAYEVENT:YES"}),
       "9: X-MICROSOFT-CDO-ALLDAYEVENT 'YES' is neither TRUE nor FALSE"},
      // A folded line whose continuation lost its leading blank.
      {event({start, "DESCRIPTION:Closed all day,", "and the day after"}),
       "10: 'and the day after' is not a content line NAME:VALUE or NAME;PARAMETER=VALUE:VALUE"},
      {event({start, "RDATE;VALUE=DATE:20240301,"}),
       "9: RDATE '' is not a date YYYYMMDD or a date-time YYYYMMDDTHHMMSS"},
      {event({start, "X-FOO;X-P=\"open:value"}),
       "9: 'X-FOO;X-P=\"open:value' is not a content line NAME:VALUE or "
       "NAME;PARAMETER=VALUE:VALUE"},
      {{"BEGIN:VTODO", "DUE:20240101", "END:VEVENT"},
       "9: END:VEVENT where the VTODO begun on line 7 is open"},
      {{"BEGIN:VTODO", "BEGIN:VEVENT", start, "END:VEVENT", "END:VTODO"},
       "8: a VEVENT inside VTODO (line 7): events stand in a VCALENDAR"},
      // Line numbers run on past a VTODO, and a folded BEGIN is on its first line.
      {{"BEGIN:VTODO", "SUMMARY:call", "DUE:20240101", "END:VTODO", "BEGIN:VEVENT",
        "DTSTART;VALUE=DATE:2024011", "END:VEVENT"},
       "12: DTSTART '2024011' is not a date YYYYMMDD or a date-time YYYYMMDDTHHMMSS"},
      {{"BEG", " IN:VEVENT", "SUMMARY:no start", "END:VEVENT"},
       "7: the VEVENT begun here has no DTSTART"},
      {{"END:VCALENDAR", "SUMMARY:stray"}, "8: SUMMARY outside BEGIN:VCALENDAR ... END:VCALENDAR"},
      // Whole files.
      {{"BEGIN:VCALENDAR", "BEGIN:VEVENT", start, "END:VEVENT"},
       "4: the file is cut short: it ends inside the VCALENDAR begun on line 1 (END:VCALENDAR "
       "missing)",
       true},
      {{"BEGIN:VCALENDAR", "BEGIN:VEVENT", start},
       "3: the file is cut short: it ends inside the VEVENT begun on line 2 (END:VEVENT, "
       "END:VCALENDAR missing)",
       true},
      {{"BEGIN:VCALENDAR", "END:VCALENDAR", "END:VCALENDAR"},
       "3: END:VCALENDAR closes nothing that is open",
       true},
      {{"BEGIN:VEVENT", start, "END:VEVENT"},
       "1: an iCalendar file starts with BEGIN:VCALENDAR, not 'BEGIN:VEVENT'",
       true},
      {{"2024-01-02"}, "1: an iCalendar file starts with BEGIN:VCALENDAR, not '2024-01-02'", true},
      {{" BEGIN:VCALENDAR"},
       "1: an iCalendar file starts with BEGIN:VCALENDAR, not ' BEGIN:VCALENDAR'",
       true},
      {{"BEGIN:VCALENDAR", "", " X-FOLD:nothing before", "END:VCALENDAR"},
       "3: a line that starts with a blank continues no line",
       true},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines;
    if (!c.whole) {
      lines = {"BEGIN:VCALENDAR", "VERSION:2.0",
               "BEGIN:VEVENT",    "DTSTART;VALUE=DATE:20240101",
               "END:VEVENT",      ""};
    }
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    if (!c.whole) lines.push_back("END:VCALENDAR");
    const std::string path = WriteFile("bad.ics", Crlf(lines));
    const Read read(path);
    EXPECT_EQ(read.status, DAYKIT_BUSDAY_BAD_FILE) << c.reason;
    EXPECT_EQ(read.Reason(), path + ":" + c.reason);
  }
  // An empty file has no line to name.
  const std::string empty = WriteFile("empty.ics", "");
  EXPECT_EQ(Read(empty).Reason(),
            empty + ": is empty: an iCalendar file starts with BEGIN:VCALENDAR");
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

TEST(IsoHolidays, ReadsDatesCommentsAndBlankLines) {
  const std::string text =
      "# company holidays\n"
      "2024-01-01\n"
      "\n"
      "  2024-12-25   # Christmas\r\n"
      "\t2024-02-29\r\n"
      "2024-01-01\n"
      "   # indented comment\n"
      "+10000-03-01\n"
      "-0001-12-31\n"
      "1801-01-01";
  EXPECT_EQ(
      DaysOf("h.txt", text),
      (std::vector<std::int32_t>{Serial(year{-1} / December / 31), Serial(1801_y / January / 1),
                                 Serial(2024_y / January / 1), Serial(2024_y / February / 29),
                                 Serial(2024_y / December / 25), Serial(year{10000} / March / 1)}));
}

TEST(IsoHolidays, RefusesABadLineByNumber) {
  struct Case {
    std::string text;
    std::string reason;  // after "h.txt"
  };
  const Case cases[] = {
      {"2024-01-01\n2023-02-29\n", ":2: '2023-02-29' is not a day of the calendar"},
      {"# x\n\n2024-13-01", ":3: '2024-13-01' is not a day of the calendar"},
      {"2024-1-5\n", ":1: '2024-1-5' is not a date YYYY-MM-DD"},
      {"2024-01-05 2024-01-06\n", ":1: '2024-01-05 2024-01-06' is not a date YYYY-MM-DD"},
      {"2024-01-05#x\n", ":1: '2024-01-05#x' is not a date YYYY-MM-DD"},
      {"today\n", ":1: 'today' is not a date YYYY-MM-DD"},
      {"81457\n", ":1: '81457' is not a date YYYY-MM-DD"},
      {"10000-01-01\n", ":1: '10000-01-01' is not a date YYYY-MM-DD"},
      {"+1234567890-01-01\n", ":1: '+1234567890-01-01' is not a date YYYY-MM-DD"},
      {"+99999999-01-01\n",
       ":1: '+99999999-01-01' is outside the day numbers (-5877810-06-18 to +5881411-07-08)"},
      {std::string("2024-01-01\n2024-01-02\0"
                   "2024-01-03\n",
                   33),
       ":2: holds a NUL byte: a holiday file is text"},
  };
  for (const Case& c : cases) {
    const std::string path = WriteFile("h.txt", c.text);
    const Read read(path);
    EXPECT_EQ(read.status, DAYKIT_BUSDAY_BAD_FILE);
    EXPECT_EQ(read.Reason(), path + c.reason);
  }
}

// Every form read the same in every encoding a Windows or Unix program writes.
TEST(HolidayFile, ReadsEveryEncoding) {
  const std::string iso = "# holidays\n2024-01-01\n2024-12-25\n";
  const std::string ics =
      "BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART;VALUE=DATE:20240101\n"
      "RDATE;VALUE=DATE:20241225\nSUMMARY:Neujahr / Noël\nEND:VEVENT\n"
      "END:VCALENDAR\n";
  const auto crlf = [](std::string text) {
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) {
      text.insert(at, 1, '\r');
    }
    return text;
  };
  const auto utf16 = [](const std::string& text, bool big) {
    std::string out = big ? "\xFE\xFF" : "\xFF\xFE";
    for (std::size_t at = 0; at < text.size();) {
      // Decode the UTF-8 character at `at`.
      const auto c0 = static_cast<unsigned char>(text[at]);
      std::uint32_t c = c0;
      std::size_t length = 1;
      if (c0 >= 0xE0) {
        c = (c0 & 0x0F) << 12 | (text[at + 1] & 0x3F) << 6 | (text[at + 2] & 0x3F);
        length = 3;
      } else if (c0 >= 0xC0) {
        c = (c0 & 0x1F) << 6 | (text[at + 1] & 0x3F);
        length = 2;
      }
      at += length;
      const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
      out += big ? std::string{hi, lo} : std::string{lo, hi};
    }
    return out;
  };
  const std::vector<std::int32_t> want = {Serial(2024_y / 1 / 1), Serial(2024_y / 12 / 25)};
  for (const auto& [name, text] : {std::pair{"h.txt", iso}, std::pair{"h.ics", ics}}) {
    for (const std::string& bytes :
         {text, crlf(text), "\xEF\xBB\xBF" + text, "\xEF\xBB\xBF" + crlf(text),
          utf16(crlf(text), false), utf16(text, true)}) {
      EXPECT_EQ(DaysOf(name, bytes), want) << name << " " << bytes.substr(0, 6);
    }
    // Without a mark UTF-16 is refused, with advice; a broken one too.
    const std::string plain = WriteFile(name, utf16(text, false).substr(2));
    EXPECT_EQ(Read(plain).Reason(),
              plain +
                  ": is UTF-16 text without a byte-order mark, which is not read: save it as UTF-8 "
                  "(in Notepad: Save As, Encoding UTF-8)");
    // Cut inside the first character of line 2.
    const std::string cut = WriteFile(name, utf16(text, false).substr(0, 2 * text.find('\n') + 5));
    EXPECT_EQ(Read(cut).Reason(),
              cut + ":2: is not UTF-16 here, as its byte-order mark says: save the file as UTF-8");
  }
}

// The form is told by the name or by the first line; a file that cannot be
// read says why, and one that never ends is refused past the bound.
TEST(HolidayFile, ChoosesTheFormAndNamesUnreadableFiles) {
  const std::string calendar = Crlf({"BEGIN:VCALENDAR", "BEGIN:VEVENT",
                                     "DTSTART;VALUE=DATE:20240102", "END:VEVENT", "END:VCALENDAR"});
  for (const std::string name : {"a.ICS", "b.txt", "e.txt"}) {
    EXPECT_EQ(DaysOf(name, (name == "e.txt" ? "\xEF\xBB\xBF" : "") + calendar),
              std::vector<std::int32_t>{Serial(2024_y / January / 2)});
  }
  EXPECT_EQ(Read(WriteFile("c.ics", "2024-01-02\n")).status, DAYKIT_BUSDAY_BAD_FILE);
  EXPECT_EQ(DaysOf("d.txt", "2024-01-02\n").size(), 1u);
  const std::string folder = WriteFile("folder.txt", "");
  std::filesystem::remove(folder);
  std::filesystem::create_directory(folder);
  const std::string missing = folder + "/missing.txt";
  const std::string big =
      WriteFile("big.txt", std::string(DAYKIT_HOLIDAY_FILE_MAX_BYTES + 1, '\n'));
  struct Case {
    std::string path;
    int status;
    std::string reason;
  };
  const std::string too_large = ": is larger than 16777216 bytes, the most a holiday file may hold";
  const Case cases[] = {
      {missing, DAYKIT_BUSDAY_CANNOT_READ, missing + ": cannot be read: No such file or directory"},
      {folder, DAYKIT_BUSDAY_CANNOT_READ, folder + ": cannot be read: Is a directory"},
      // A read error is no end of the file.
      {"/proc/self/mem", DAYKIT_BUSDAY_CANNOT_READ,
       "/proc/self/mem: cannot be read: Input/output error"},
      {big, DAYKIT_BUSDAY_BAD_FILE, big + too_large},
      {"/dev/zero", DAYKIT_BUSDAY_BAD_FILE, "/dev/zero" + too_large},
      {"/dev/urandom", DAYKIT_BUSDAY_BAD_FILE, "/dev/urandom" + too_large},
  };
  for (const Case& c : cases) {
    const Read read(c.path);
    EXPECT_EQ(read.status, c.status) << c.path;
    EXPECT_EQ(read.Reason(), c.reason);
    DaykitDateSerial first = 0, last = 0;
    EXPECT_EQ(daykit_holiday_file_extent(read.file, &first, &last), DAYKIT_BUSDAY_BAD_FILE);
  }
  std::filesystem::remove(folder);
  std::filesystem::remove(big);
}

// A pipe, as a shell's <(...) hands one over, is read like a file.
TEST(HolidayFile, ReadsFromAPipe) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  std::thread writer([&] {
    const std::string text = "2024-01-01\n2024-12-25\n";
    // In pieces, as a slow program writes.
    for (const char c : text) {
      if (write(ends[1], &c, 1) != 1) break;
    }
    close(ends[1]);
  });
  const Read read("/dev/fd/" + std::to_string(ends[0]));
  writer.join();
  close(ends[0]);
  ASSERT_EQ(read.status, DAYKIT_BUSDAY_OK) << read.Reason();
  EXPECT_EQ(read.Days(INT32_MIN, INT32_MAX),
            (std::vector<std::int32_t>{Serial(2024_y / 1 / 1), Serial(2024_y / 12 / 25)}));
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
  for (int k = 0; k < 1000; ++k) {
    char start[16];
    std::snprintf(start, sizeof start, "1801%02d%02d", k % 12 + 1, k % 28 + 1);
    thousand += "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:" + std::string(start) +
                "\r\nRRULE:FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR\r\nEND:VEVENT\r\n";
  }
  thousand += "END:VCALENDAR\r\n";
  std::string long_line = "X-LONG:" + std::string(8 << 20, 'x');
  std::string parameters = "X-PARAMETERS";
  for (int k = 0; k < 40000; ++k) parameters += ";X-P" + std::to_string(k) + "=v";
  struct Case {
    std::string name;
    std::string text;
    std::int32_t first, last;
    int status;  // of the read, then of the days when the read is fine
    std::string reason;
  };
  const std::int32_t from = Serial(1801_y / 1 / 1), to = Serial(2500_y / 1 / 1);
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
    const auto start = std::chrono::steady_clock::now();
    const std::string path = WriteFile(c.name, c.text);
    const Read read(path);
    int status = read.status;
    std::size_t count = 0;
    if (status == DAYKIT_BUSDAY_OK) {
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
  const std::vector<std::int32_t> days = minutely.Days(INT32_MIN, INT32_MAX);
  ASSERT_EQ(days.size(), 1491309u);
  EXPECT_EQ(days.front(), Serial(1801_y / 1 / 1));
  EXPECT_EQ(days.back(), Serial(1801_y / 1 / 1) + 1491308);
}

// The calls refuse what they cannot use and write nothing when they fail.
TEST(HolidayFile, CallsKeepTheirConventions) {
  const Read read(WriteFile("h.txt", "2024-01-01\n2024-01-02\n"));
  DaykitHolidayFile* file = nullptr;
  EXPECT_EQ(daykit_holiday_file_read(nullptr, &file), DAYKIT_BUSDAY_BAD_ARGUMENT);
  EXPECT_EQ(daykit_holiday_file_read("h.txt", nullptr), DAYKIT_BUSDAY_BAD_ARGUMENT);
  EXPECT_EQ(file, nullptr);
  std::size_t count = 99;
  DaykitDateSerial days[2] = {7, 7};
  EXPECT_EQ(daykit_holiday_file_days(nullptr, 0, 1, nullptr, 0, &count),
            DAYKIT_BUSDAY_BAD_ARGUMENT);
  EXPECT_EQ(daykit_holiday_file_days(read.file, 0, 1, nullptr, 0, nullptr),
            DAYKIT_BUSDAY_BAD_ARGUMENT);
  EXPECT_EQ(daykit_holiday_file_days(read.file, 0, 1, nullptr, 1, &count),
            DAYKIT_BUSDAY_BAD_ARGUMENT);
  EXPECT_EQ(daykit_holiday_file_days(read.file, INT32_MIN, INT32_MAX, days, 1, &count),
            DAYKIT_BUSDAY_SHORT_BUFFER);
  EXPECT_EQ(count, 99u);
  EXPECT_EQ(days[0], 7);
  EXPECT_EQ(daykit_holiday_file_days(read.file, 5, 4, days, 0, &count), DAYKIT_BUSDAY_OK);
  EXPECT_EQ(count, 0u);
  DaykitDateSerial first = 0, last = 0;
  EXPECT_EQ(daykit_holiday_file_extent(read.file, &first, &last), DAYKIT_BUSDAY_OK);
  EXPECT_EQ(first, Serial(2024_y / 1 / 1));
  EXPECT_EQ(last, Serial(2024_y / 1 / 2));
  EXPECT_EQ(daykit_holiday_file_extent(read.file, nullptr, &last), DAYKIT_BUSDAY_BAD_ARGUMENT);
  EXPECT_STREQ(daykit_holiday_file_reason(nullptr), "");
  EXPECT_STREQ(daykit_holiday_file_reason(read.file), "");
  daykit_holiday_file_free(nullptr);
  const Read refused(WriteFile("bad.txt", "2024-02-30\n"));
  EXPECT_EQ(daykit_holiday_file_days(refused.file, 0, 1, nullptr, 0, &count),
            DAYKIT_BUSDAY_BAD_FILE);
  const Read empty(WriteFile("empty.txt", "# none\n"));
  EXPECT_EQ(daykit_holiday_file_extent(empty.file, &first, &last), DAYKIT_BUSDAY_OK);
  EXPECT_GT(first, last);
}

}  // namespace
