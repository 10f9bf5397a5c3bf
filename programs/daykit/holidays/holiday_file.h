// Holiday files for the business-day commands: ISO dates one a line, or an
// iCalendar file whose all-day events are expanded over the days a query needs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace daykit::host {

class IcsEvents;

// A holiday file as read: every line or event checked, nothing expanded yet.
struct HolidayFile {
  std::string name;                      // as given on the command line
  std::vector<std::int32_t> days;        // the dates of an ISO file, in file order
  std::shared_ptr<const IcsEvents> ics;  // the events of an .ics file, else null
};

// Reads a file named FILE.ics (any letter case) or one that starts with
// BEGIN:VCALENDAR as iCalendar, any other as ISO lines: YYYY-MM-DD, then
// optionally blanks and a # comment; blank lines and # comment lines are
// skipped, a final \r is dropped. Throws UsageError "FILE:LINE: reason" for
// the first bad line or event, or "FILE: reason" when it cannot be read.
HolidayFile ReadHolidayFile(const std::string& path);

// Reads ISO lines from `text`; `name` leads the messages.
std::vector<std::int32_t> ReadIsoHolidays(std::string_view text, const std::string& name);

// The holidays of the file from `first` to `last`, both included, in any
// order and possibly repeated; an ISO file gives all its days whatever the span.
std::vector<std::int32_t> HolidaysBetween(const HolidayFile& file, std::int64_t first,
                                          std::int64_t last);

// The last day up to which HolidaysBetween misses no holiday: an iCalendar
// event that recurs without end is expanded only so far.
std::int64_t LastExactDay(const HolidayFile& file);

}  // namespace daykit::host
