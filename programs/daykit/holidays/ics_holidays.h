// The all-day events of an iCalendar file as holidays, read and expanded by
// libical: DTSTART (a date, or a date-time read as its date as written),
// DTEND or DURATION for events of several days, RRULE, RDATE and EXDATE.
// Cancelled events are left out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace daykit::host {

// libical expands recurrences up to the end of this year and no further.
inline constexpr int kLastRecurrenceYear = 2582;

class IcsEvents {
 public:
  // Parses `text` (the file's whole content); throws UsageError "NAME:LINE:
  // reason" for the first event libical refuses or that has no usable DTSTART
  // or RRULE, with the line its BEGIN:VEVENT is on.
  IcsEvents(std::string_view text, const std::string& name);
  ~IcsEvents();
  IcsEvents(const IcsEvents&) = delete;
  IcsEvents& operator=(const IcsEvents&) = delete;

  // Appends every holiday from `first` to `last` (both included) to `days`,
  // in no particular order. Exact up to LastExactDay() only.
  void Expand(std::int64_t first, std::int64_t last, std::vector<std::int32_t>& days) const;

  // The last day of kLastRecurrenceYear when an event recurs without end (or
  // past that year), else the largest int64: no holiday is missing up to it.
  std::int64_t LastExactDay() const;

  struct Event;

 private:
  std::string name_;
  std::vector<Event> events_;
  std::int64_t last_exact_day_ = 0;
};

}  // namespace daykit::host
