// The holidays of an iCalendar file: its all-day events, read line by line
// without recursion, each property checked to its grammar and faults named
// by their own line.
//
// A holiday is a VEVENT that stands in a VCALENDAR and lasts whole days: its
// DTSTART is a date (DTSTART;VALUE=DATE:20240101, or 20240101 alone), or it
// is marked X-MICROSOFT-CDO-ALLDAYEVENT:TRUE, as exporters that write
// date-times for all-day events do (the date of its DTSTART as written). An
// event with a time of day otherwise (a meeting) is no holiday, nor is one
// with STATUS:CANCELLED; both are still checked.
//
// Each occurrence covers its start day and, with DTEND or DURATION, the days
// up to its end (DTEND's day excluded; a date-time end at midnight ends the
// day before): at least one day. Occurrences: DTSTART, each RRULE's instances,
// every value of every RDATE (dates, date-times or periods), less every value
// of every EXDATE and the instances that an event with the same UID and a
// RECURRENCE-ID replaces. Times are read as written, without zones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "business/holidays/ics_values.h"
#include "business/holidays/recurrence_days.h"

namespace daykit::business {

// Components nested deeper are refused.
inline constexpr std::size_t kDeepestNesting = 32;

struct HolidayEvent {
  std::size_t line = 0;  // of its BEGIN:VEVENT
  Stamp start;
  std::int64_t length = 1;  // days each occurrence covers
  std::vector<RuleDays> rules;
  std::vector<std::int64_t> extra_starts;  // RDATE days, ascending, distinct
  std::vector<std::pair<std::int64_t, std::int64_t>> extra_spans;  // RDATE periods, by first day
  std::vector<std::int64_t> excluded;  // EXDATE and replaced instances, ascending, distinct
  // The last day an occurrence may start: INT64_MAX when a rule has no UNTIL.
  std::int64_t last_start = 0;
};

// Throws FileFault.
std::vector<HolidayEvent> ReadIcsEvents(std::string_view text);

// Whether the text starts as an iCalendar file does, with BEGIN:VCALENDAR.
bool StartsAsCalendar(std::string_view text);

}  // namespace daykit::business
