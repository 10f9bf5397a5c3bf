// Each iCalendar fault on a small fixture, refused with a reason that names
// its own line.
#include <date/date.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/business/holiday_file_fixture.h"

namespace daykit::holiday_file_test {
namespace {

using namespace date;

// Each iCalendar fault on a small fixture: the reason names its own line, in
// DayKit's words. The lines go between a good event and END:VCALENDAR unless
// a row gives the whole file.
TEST(IcsHolidays, RefusesEachFaultByItsOwnLine) {
  // One row is one file with one expected refusal. The reason is compared in full, so a change to
  // the reader's wording has to be made here too.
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
  // Each row writes bad.ics anew, so the rows share a path and only the expected reason tells them
  // apart.
  for (const Case& c : cases) {
    std::vector<std::string> lines;
    if (!c.whole) {
      // Six lines that read well by themselves, so the row's own lines start at 7. The blank sixth
      // line is accepted but still counted. The good event also shows that one bad line refuses
      // the whole file, not just its own event.
      lines = {"BEGIN:VCALENDAR", "VERSION:2.0",
               "BEGIN:VEVENT",    "DTSTART;VALUE=DATE:20240101",
               "END:VEVENT",      ""};
    }
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    if (!c.whole) lines.push_back("END:VCALENDAR");
    const std::string path = WriteFile("bad.ics", Crlf(lines));
    const Read read(path);
    // All rows use the same file name, so the expected reason is printed to show which one failed.
    // EXPECT lets the rows after it run.
    EXPECT_EQ(read.status, DAYKIT_BUSDAY_BAD_FILE) << c.reason;
    // The colon before the line number is added here, so the reasons in the table begin with the
    // bare number. The path must come back just as it was given to the reader.
    EXPECT_EQ(read.Reason(), path + ":" + c.reason);
  }
  // An empty file has no line to name.
  const std::string empty = WriteFile("empty.ics", "");
  // The path is followed by a colon and a space, with no number. The temporary Read lives until
  // the whole comparison is done, so its reason can still be used there.
  EXPECT_EQ(Read(empty).Reason(),
            empty + ": is empty: an iCalendar file starts with BEGIN:VCALENDAR");
}

}  // namespace
}  // namespace daykit::holiday_file_test
