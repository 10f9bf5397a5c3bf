/*
 * Turns iCalendar text into day serials in two stages. The constructor has libical parse the text,
 * checks each event with ReadEvent, stores it as an Event and frees the parsed tree. Expand works
 * from the stored events alone: it takes start days from DTSTART or the rules, adds the RDATE
 * days, drops the excluded ones and spreads the rest over the event's length, clipped to the span
 * asked for. LastExactDay tells how far that result is complete.
 */
#include "programs/daykit/holidays/ics_holidays.h"

#include <libical/ical.h>

#include <algorithm>
#include <cstdio>
#include <limits>

#include "programs/daykit/failure.h"
#include "runtime/values/day_number.h"

namespace daykit::host {

struct IcsEvents::Event {
  int line = 0;  // of its BEGIN:VEVENT
  icaltimetype start{};
  // The serial of `start`, whose own fields are still needed to seed the rule iterators.
  std::int64_t first_day = 0;
  std::int64_t length = 1;  // days from its start, at least one
  std::vector<icalrecurrencetype> rules;
  std::vector<std::int64_t> extra_days;     // RDATE
  std::vector<std::int64_t> excluded_days;  // EXDATE
};

namespace {

std::int64_t SerialOf(const icaltimetype& time) {
  return runtime::DayNumberFromCivil(time.year, time.month, time.day);
}

// libical reads 20241301 and 20240230 as they stand.
bool IsCalendarDay(const icaltimetype& time) {
  // The month is tested first, so DaysInMonth is asked only about months 1 to 12: 20241301 stops
  // there, while 20240230 fails because 30 is more than 29.
  return time.month >= 1 && time.month <= 12 && time.day >= 1 &&
         time.day <= runtime::DaysInMonth(time.year, time.month);
}

std::string NotADay(std::string_view what, const icaltimetype& time) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d", time.year, time.month, time.day);
  return std::string(what) + " " + text + " is not a day of the calendar";
}

const std::int64_t kLastRecurrenceDay = runtime::DayNumberFromCivil(kLastRecurrenceYear, 12, 31);

// The 1-based numbers of the lines that open an event, in file order.
std::vector<int> EventLines(std::string_view text) {
  // Found by a scan of the raw text; the constructor matches the k-th number here to the k-th
  // event of CollectEvents.
  std::vector<int> lines;
  int number = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    ++number;
    // Lines may end in CRLF; a '\r' left on would spoil the length comparison below.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    constexpr std::string_view kBegin = "begin:vevent";
    if (line.size() == kBegin.size() &&
        std::equal(line.begin(), line.end(), kBegin.begin(),
                   [](char a, char b) { return (a | 0x20) == b; })) {
      lines.push_back(number);
    }
    at = end + 1;
  }
  return lines;
}

// The first parse error libical left in `component` or its children, or null.
const char* ParseError(icalcomponent* component) {
  // libical does not fail the parse on a bad value but leaves an X-LIC-ERROR property in the tree.
  // A component's own error comes before those of its children.
  if (icalproperty* error = icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY))
    return icalproperty_get_xlicerror(error);
  for (icalcomponent* child = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT);
       child != nullptr; child = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT)) {
    if (const char* error = ParseError(child)) return error;
  }
  return nullptr;
}

void CollectEvents(icalcomponent* component, std::vector<icalcomponent*>& events) {
  // An event is taken whole and not searched further. The root may be an event, a calendar or a
  // wrapper around several calendars, so its kind is not checked beyond this.
  if (icalcomponent_isa(component) == ICAL_VEVENT_COMPONENT) {
    events.push_back(component);
    return;
  }
  for (icalcomponent* child = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT);
       child != nullptr; child = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT)) {
    const icalcomponent_kind kind = icalcomponent_isa(child);
    if (kind == ICAL_VEVENT_COMPONENT || kind == ICAL_VCALENDAR_COMPONENT) {
      CollectEvents(child, events);
    }
  }
}

// The time as written: a zone would move a date-time across midnight.
icaltimetype Floating(icaltimetype time) {
  time.zone = nullptr;
  return time;
}

std::int64_t LengthInDays(icalcomponent* event, const icaltimetype& start) {
  // DTEND is the first day after the event: 20241224 to 20241227 gives 3 days, the 24th to the
  // 26th. DURATION counts only without a DTEND, with P2W giving 14. An end on or before the start
  // comes out as 1 through the max below.
  if (!start.is_date) return 1;
  std::int64_t length = 1;
  if (icalproperty* end = icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY)) {
    const icaltimetype until = icalproperty_get_dtend(end);
    if (!icaltime_is_null_time(until)) length = SerialOf(until) - SerialOf(start);
  } else if (icalproperty* duration =
                 icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY)) {
    const icaldurationtype span = icalproperty_get_duration(duration);
    if (!span.is_neg) length = std::int64_t{span.weeks} * 7 + span.days;
  }
  return std::max<std::int64_t>(length, 1);
}

// Reads one event; an empty text when it is fine, else the reason.
std::string ReadEvent(icalcomponent* component, IcsEvents::Event& event) {
  // The error belongs to the parsed tree; returning it as a string copies it, so it outlives the
  // tree.
  if (const char* error = ParseError(component)) return error;
  icalproperty* start = icalcomponent_get_first_property(component, ICAL_DTSTART_PROPERTY);
  if (start == nullptr) return "an event without DTSTART";
  event.start = Floating(icalproperty_get_dtstart(start));
  if (icaltime_is_null_time(event.start)) return "DTSTART is not a date";
  if (!IsCalendarDay(event.start)) return NotADay("DTSTART", event.start);
  if (icalproperty* end = icalcomponent_get_first_property(component, ICAL_DTEND_PROPERTY)) {
    const icaltimetype until = icalproperty_get_dtend(end);
    if (!icaltime_is_null_time(until) && !IsCalendarDay(until)) return NotADay("DTEND", until);
  }
  event.first_day = SerialOf(event.start);
  event.length = LengthInDays(component, event.start);
  for (icalproperty* p = icalcomponent_get_first_property(component, ICAL_RRULE_PROPERTY);
       p != nullptr; p = icalcomponent_get_next_property(component, ICAL_RRULE_PROPERTY)) {
    icalrecurrencetype rule = icalproperty_get_rrule(p);
    if (rule.freq == ICAL_NO_RECURRENCE) return "an RRULE without a valid FREQ";
    // A rule that passes is copied by value and outlives the tree, so it must not carry an
    // `rscale` pointer along.
    if (rule.rscale != nullptr) return "RRULE with RSCALE, which is not read here";
    rule.until = Floating(rule.until);
    // A trial run: a rule libical cannot expand is reported here with its line, whereas Expand
    // would just pass over it.
    icalrecur_iterator* check = icalrecur_iterator_new(rule, event.start);
    if (check == nullptr) return "an RRULE that cannot be expanded";
    icalrecur_iterator_free(check);
    event.rules.push_back(rule);
  }
  for (icalproperty* p = icalcomponent_get_first_property(component, ICAL_RDATE_PROPERTY);
       p != nullptr; p = icalcomponent_get_next_property(component, ICAL_RDATE_PROPERTY)) {
    const icaldatetimeperiodtype value = icalproperty_get_rdate(p);
    // An RDATE holds either a time or a period. Of a period only the start counts; the days
    // covered still come from the event's own length.
    const icaltimetype day = icaltime_is_null_time(value.time) ? value.period.start : value.time;
    if (icaltime_is_null_time(day)) return "an RDATE that is not a date";
    if (!IsCalendarDay(day)) return NotADay("RDATE", day);
    event.extra_days.push_back(SerialOf(day));
  }
  for (icalproperty* p = icalcomponent_get_first_property(component, ICAL_EXDATE_PROPERTY);
       p != nullptr; p = icalcomponent_get_next_property(component, ICAL_EXDATE_PROPERTY)) {
    const icaltimetype day = icalproperty_get_exdate(p);
    if (icaltime_is_null_time(day)) return "an EXDATE that is not a date";
    if (!IsCalendarDay(day)) return NotADay("EXDATE", day);
    event.excluded_days.push_back(SerialOf(day));
  }
  // Expand looks these up by binary search, which needs them sorted.
  std::sort(event.excluded_days.begin(), event.excluded_days.end());
  return {};
}

bool Endless(const icalrecurrencetype& rule) {
  // An UNTIL within kLastRecurrenceYear still counts as an end; one in 2583 does not, since
  // libical stops before reaching it.
  return rule.count == 0 &&
         (icaltime_is_null_time(rule.until) || rule.until.year > kLastRecurrenceYear);
}

// The same time of day as `like` on the day `serial`.
icaltimetype OnDay(icaltimetype like, std::int64_t serial) {
  const runtime::CivilDay civil = runtime::CivilFromDayNumber(serial);
  like.year = static_cast<int>(civil.year);
  like.month = civil.month;
  like.day = civil.day;
  return like;
}

}  // namespace

IcsEvents::IcsEvents(std::string_view text, const std::string& name) : name_(name) {
  // The default aborts the process on a malformed value.
  icalerror_set_errors_are_fatal(0);
  // The parser needs a terminated string, which a string_view does not promise.
  const std::string copy(text);
  icalcomponent* root = icalparser_parse_string(copy.c_str());
  if (root == nullptr) throw UsageError(name + ": not an iCalendar file (no BEGIN:VCALENDAR)");
  std::vector<icalcomponent*> components;
  CollectEvents(root, components);
  const std::vector<int> lines = EventLines(text);
  std::string reason;
  // Stops at the first event with a reason. A cancelled event is read and checked like the others
  // and only then left out, so a fault in it still refuses the file.
  for (std::size_t k = 0; k < components.size() && reason.empty(); ++k) {
    Event event;
    event.line = k < lines.size() ? lines[k] : 0;
    reason = ReadEvent(components[k], event);
    if (!reason.empty()) reason = name + ":" + std::to_string(event.line) + ": " + reason;
    const bool cancelled = icalcomponent_get_status(components[k]) == ICAL_STATUS_CANCELLED;
    if (reason.empty() && !cancelled) events_.push_back(std::move(event));
  }
  if (reason.empty()) {
    // Catches errors outside the events, such as in the calendar's own properties, for which no
    // line is known.
    if (const char* error = ParseError(root)) reason = name + ": " + error;
  }
  // `reason` holds its own copy of the text, so the tree can be freed before the throw.
  icalcomponent_free(root);
  if (!reason.empty()) throw UsageError(reason);
  last_exact_day_ = std::numeric_limits<std::int64_t>::max();
  for (const Event& event : events_) {
    for (const icalrecurrencetype& rule : event.rules) {
      if (Endless(rule)) last_exact_day_ = kLastRecurrenceDay;
    }
  }
}

// Defined here because destroying the vector needs the complete Event, which the header only
// declares.
IcsEvents::~IcsEvents() = default;

std::int64_t IcsEvents::LastExactDay() const {
  return last_exact_day_;
}

void IcsEvents::Expand(std::int64_t first, std::int64_t last,
                       std::vector<std::int32_t>& days) const {
  // The span must fit in 32 bits, as the days are cast to that. A day covered by two occurrences
  // is appended twice.
  for (const Event& event : events_) {
    const auto add = [&](std::int64_t start) {
      // Exclusion goes by the start day and drops the whole occurrence, not single days of it.
      if (std::binary_search(event.excluded_days.begin(), event.excluded_days.end(), start)) return;
      for (std::int64_t day = std::max(start, first); day < start + event.length && day <= last;
           ++day) {
        days.push_back(static_cast<std::int32_t>(day));
      }
    };
    // An occurrence that starts this early can still reach `first`.
    const std::int64_t earliest = first - event.length + 1;
    // With rules, the start days come from the iterator instead. No range check is needed, since
    // `add` clips: for `first` 100 and length 3, a start on 98 yields only day 100.
    if (event.rules.empty()) add(event.first_day);
    for (const icalrecurrencetype& rule : event.rules) {
      icalrecur_iterator* it = icalrecur_iterator_new(rule, event.start);
      if (it == nullptr) continue;
      // Skipping ahead is not allowed with COUNT, which counts from DTSTART.
      if (rule.count == 0 && earliest > event.first_day)
        icalrecur_iterator_set_start(it, OnDay(event.start, earliest));
      for (icaltimetype t = icalrecur_iterator_next(it); !icaltime_is_null_time(t);
           t = icalrecur_iterator_next(it)) {
        const std::int64_t start = SerialOf(t);
        // Occurrences come in ascending order, so the first one past `last` ends the walk; an
        // endless rule would otherwise run on to libical's limit.
        if (start > last) break;
        if (start >= earliest) add(start);
      }
      icalrecur_iterator_free(it);
    }
    // RDATE days stay in file order, so each is tested and a late one does not end the loop.
    for (std::int64_t start : event.extra_days) {
      if (start >= earliest && start <= last) add(start);
    }
  }
}

}  // namespace daykit::host
