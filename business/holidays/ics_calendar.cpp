/*
 * Turns the text of an iCalendar file into holiday events. A stack of open components checks the
 * nesting line by line, while the properties of an open VEVENT gather in a draft, which END:VEVENT
 * has checked as a whole and made into an event. Instances replaced through RECURRENCE-ID are
 * excluded from the events of the same UID only after the last line, because a replacement may
 * stand before the event it changes. A ValueError from a property or a rule knows no line and
 * becomes a FileFault where the line is known.
 */
#include "business/holidays/ics_calendar.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "business/holidays/file_fault.h"
#include "business/holidays/ics_lines.h"
#include "business/holidays/recurrence_rule.h"

namespace daykit::business {
namespace {

// An event as its lines give it, before it is checked as a whole.
struct Draft {
  std::size_t line = 0;
  std::optional<Stamp> start, end, recurrence_id;
  std::optional<Duration> duration;
  // Kept so that a fault found only when the event is complete can still name the line of the
  // property behind it.
  std::size_t start_line = 0, end_line = 0, duration_line = 0, recurrence_line = 0;
  std::vector<std::pair<RecurrenceRule, std::size_t>> rules;
  std::vector<Stamp> extra_starts, excluded;
  std::vector<Period> extra_spans;
  std::string uid;
  bool has_uid = false;
  bool cancelled = false;
  // Lets an event given in date-times count as a holiday all the same.
  bool marked_all_day = false;
};

// A component begun and not yet ended. The name is held in upper case, so begin and end match
// whatever case the file uses.
struct Open {
  std::string name;
  std::size_t line;
};

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

bool IsComponentName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
  });
}

// The value types a date property may name.
enum class Type { kAny, kDate, kDateTime, kPeriod };

Type TypeOf(const IcsLine& line, bool period_allowed) {
  const std::string_view value = ParameterOf(line, "VALUE");
  // With no type named, the form of the text alone decides between a date and a date-time.
  if (value.empty()) return Type::kAny;
  if (SameWord(value, "DATE")) return Type::kDate;
  if (SameWord(value, "DATE-TIME")) return Type::kDateTime;
  if (period_allowed && SameWord(value, "PERIOD")) return Type::kPeriod;
  throw ValueError{"VALUE=" + std::string(value) + " is not " +
                   (period_allowed ? "DATE, DATE-TIME or PERIOD" : "DATE or DATE-TIME")};
}

// The text is read by its own form first and then held against the declared type, so a mismatch is
// an error and never a silent conversion.
Stamp TypedStamp(std::string_view text, Type type) {
  const Stamp stamp = ReadStamp(text);
  if (type == Type::kDate && !stamp.is_date) {
    throw ValueError{"VALUE=DATE, but " + Shown(text) + " is not a date YYYYMMDD"};
  }
  if (type == Type::kDateTime && stamp.is_date) {
    throw ValueError{"VALUE=DATE-TIME, but " + Shown(text) + " is a date: say VALUE=DATE"};
  }
  return stamp;
}

// Every value of a comma-separated list.
template <typename Read>
void EachValue(std::string_view list, Read read) {
  // An empty item still reaches read: "a," gives "a" and then "", and an empty list gives one
  // empty value. Whether that is an error is up to read.
  std::size_t at = 0;
  for (;;) {
    const std::size_t comma = std::min(list.find(',', at), list.size());
    read(list.substr(at, comma - at));
    if (comma == list.size()) return;
    at = comma + 1;
  }
}

// The last day an occurrence from `start` to `end` covers: a date-time end at
// midnight ends the day before, a date end is not covered.
std::int64_t LastDayBefore(const Stamp& end) {
  // For an event starting on day 10, an end on day 11 gives 10 as a date or at midnight, and 11 at
  // nine in the morning.
  return end.is_date || end.second == 0 ? end.day - 1 : end.day;
}

// Properties that no branch names are passed over. The caller puts the property's name in front of
// a ValueError's reason, so each reason here has to read on from that name, as in "is a second
// ...".
void ReadProperty(const IcsLine& line, Draft& draft) {
  const std::string name = Upper(line.name);
  // Has to run before the slot is filled, since a filled slot is the sign of a repeated property.
  const auto once = [&](auto& slot, std::size_t& slot_line) {
    if (slot) {
      throw ValueError{"is a second " + name + " in the event (the first is on line " +
                       std::to_string(slot_line) + ")"};
    }
    slot_line = line.number;
  };
  if (name == "DTSTART" || name == "DTEND" || name == "RECURRENCE-ID") {
    auto& slot = name == "DTSTART" ? draft.start
                 : name == "DTEND" ? draft.end
                                   : draft.recurrence_id;
    once(slot, name == "DTSTART" ? draft.start_line
               : name == "DTEND" ? draft.end_line
                                 : draft.recurrence_line);
    if (name == "RECURRENCE-ID" && SameWord(ParameterOf(line, "RANGE"), "THISANDFUTURE")) {
      throw ValueError{
          "with RANGE=THISANDFUTURE is not read here: give the changed instances "
          "one by one"};
    }
    slot = TypedStamp(line.value, TypeOf(line, false));
  } else if (name == "DURATION") {
    once(draft.duration, draft.duration_line);
    const Duration duration = ReadDuration(line.value);
    if (duration.negative) throw ValueError{Shown(line.value) + " is negative"};
    draft.duration = duration;
  } else if (name == "RRULE") {
    draft.rules.emplace_back(ReadRecurrenceRule(line.value), line.number);
  } else if (name == "EXRULE") {
    throw ValueError{"is not read here (RFC 5545 has dropped it): list the days in EXDATE"};
  } else if (name == "RDATE") {
    const Type type = TypeOf(line, true);
    EachValue(line.value, [&](std::string_view value) {
      // A period brings its own end, so it is kept apart from the extra starts, which take the
      // length of the event.
      if (type == Type::kPeriod) {
        draft.extra_spans.push_back(ReadPeriod(value));
      } else {
        draft.extra_starts.push_back(TypedStamp(value, type));
      }
    });
  } else if (name == "EXDATE") {
    const Type type = TypeOf(line, false);
    EachValue(line.value,
              [&](std::string_view value) { draft.excluded.push_back(TypedStamp(value, type)); });
  } else if (name == "UID") {
    if (draft.has_uid) throw ValueError{"is a second UID in the event"};
    draft.has_uid = true;
    draft.uid = std::string(line.value);
  } else if (name == "STATUS") {
    draft.cancelled = SameWord(line.value, "CANCELLED");
  } else if (name == "X-MICROSOFT-CDO-ALLDAYEVENT") {
    if (!SameWord(line.value, "TRUE") && !SameWord(line.value, "FALSE")) {
      throw ValueError{Shown(line.value) + " is neither TRUE nor FALSE"};
    }
    draft.marked_all_day = SameWord(line.value, "TRUE");
  }
}

// The time of day is dropped here, so two stamps on one day become one entry. The order lets
// AddEventDays use binary searches.
std::vector<std::int64_t> SortedDays(const std::vector<Stamp>& stamps) {
  std::vector<std::int64_t> days;
  days.reserve(stamps.size());
  for (const Stamp& stamp : stamps) days.push_back(stamp.day);
  std::sort(days.begin(), days.end());
  days.erase(std::unique(days.begin(), days.end()), days.end());
  return days;
}

// The event as a whole; false when it is no holiday.
bool Finish(const Draft& draft, HolidayEvent& event) {
  // The checks come before the question of whether this is a holiday, so a malformed event is
  // refused even when it is cancelled or only lasts some hours.
  if (!draft.start) throw FileFault{draft.line, "the VEVENT begun here has no DTSTART"};
  const Stamp& start = *draft.start;
  const auto fault = [](std::size_t line, std::string reason) {
    return FileFault{line, std::move(reason)};
  };
  if (draft.end && draft.duration) {
    throw fault(draft.duration_line, "DURATION beside DTEND (line " +
                                         std::to_string(draft.end_line) +
                                         "): an event has one end");
  }
  Stamp end = start;  // an event without an end lasts its start's day
  if (draft.end) {
    end = *draft.end;
    if (end.is_date != start.is_date) {
      throw fault(draft.end_line, std::string("DTEND is a ") +
                                      (end.is_date ? "date" : "date-time") +
                                      " where DTSTART (line " + std::to_string(draft.start_line) +
                                      ") is a " + (start.is_date ? "date" : "date-time"));
    }
    if (end < start) {
      throw fault(draft.end_line,
                  "DTEND is before DTSTART (line " + std::to_string(draft.start_line) + ")");
    }
  } else if (draft.duration) {
    if (start.is_date && draft.duration->has_time) {
      throw fault(draft.duration_line,
                  "DURATION of an event on dates counts days or weeks (P1D, P2W), not hours");
    }
    end = After(start, *draft.duration);
  }
  event.line = draft.line;
  event.start = start;
  event.last_start = start.day;
  // Start day 10 with a date end of day 13 covers 10 to 12, a length of 12 - 10 + 1 = 3. An end
  // equal to a date start gives 9 - 10 + 1 = 0, which is raised to 1, so an event covers at least
  // its first day.
  event.length = std::max<std::int64_t>(
      1, (draft.end || draft.duration ? LastDayBefore(end) : start.day) - start.day + 1);
  for (const auto& [rule, line] : draft.rules) {
    try {
      event.rules.emplace_back(rule, start);
    } catch (const ValueError& error) {
      throw fault(line, "RRULE " + error.reason);
    }
    // The day of UNTIL is taken as it stands, whether or not the rule has a start on it. A rule
    // without UNTIL is treated as having no last start.
    event.last_start = std::max(event.last_start, rule.has_until ? rule.until.day : INT64_MAX);
  }
  event.extra_starts = SortedDays(draft.extra_starts);
  if (!event.extra_starts.empty())
    event.last_start = std::max(event.last_start, event.extra_starts.back());
  // A period that starts and ends at midnight of day 10 would have day 9 as its last day; the
  // maximum keeps it at day 10.
  for (const Period& period : draft.extra_spans) {
    event.extra_spans.emplace_back(period.start.day,
                                   std::max(period.start.day, LastDayBefore(period.end)));
  }
  // AddEventDays stops at the first span that begins after the asked days, which is right only in
  // this order.
  std::sort(event.extra_spans.begin(), event.extra_spans.end());
  event.excluded = SortedDays(draft.excluded);
  return (start.is_date || draft.marked_all_day) && !draft.cancelled;
}

}  // namespace

bool StartsAsCalendar(std::string_view text) {
  constexpr std::string_view kBegin = "BEGIN:VCALENDAR";
  while (!text.empty() && (text[0] == '\r' || text[0] == '\n')) text.remove_prefix(1);
  return text.size() >= kBegin.size() && SameWord(text.substr(0, kBegin.size()), kBegin);
}

std::vector<HolidayEvent> ReadIcsEvents(std::string_view text) {
  if (!StartsAsCalendar(text)) {
    std::size_t line = 1;
    while (!text.empty() && (text[0] == '\r' || text[0] == '\n')) {
      // The line breaks are walked again, now counted, so that the fault names the line where the
      // text begins. A CR LF pair counts once, by its LF.
      line += text[0] == '\n';
      text.remove_prefix(1);
    }
    if (text.empty()) throw FileFault{0, "is empty: an iCalendar file starts with BEGIN:VCALENDAR"};
    const std::string_view first = text.substr(0, text.find_first_of("\r\n"));
    throw FileFault{line, "an iCalendar file starts with BEGIN:VCALENDAR, not " + Shown(first)};
  }
  IcsLines lines(text);
  IcsLine line;
  std::vector<Open> open;
  std::vector<HolidayEvent> events;
  // The instances that events with a RECURRENCE-ID replace, by UID, and the
  // holiday events that may own them.
  std::map<std::string, std::vector<std::int64_t>> replaced;
  // An index stays right as events grows, where a pointer would be left dangling once the vector
  // moves its elements.
  std::vector<std::pair<std::string, std::size_t>> masters;  // UID, index in events
  std::optional<Draft> draft;
  std::size_t draft_depth = 0;
  while (lines.Next(line)) {
    const bool begin = SameWord(line.name, "BEGIN"), end = SameWord(line.name, "END");
    if (begin || end) {
      if (!IsComponentName(line.value)) {
        throw FileFault{line.number, Shown(line.value) + " does not name a component"};
      }
      const std::string component = Upper(line.value);
      if (begin) {
        // Past this test an empty stack means that a VCALENDAR begins, so the VEVENT branch below
        // can rely on open.back().
        if (open.empty() && component != "VCALENDAR") {
          throw FileFault{line.number, "BEGIN:" + component +
                                           " outside a VCALENDAR: components stand between "
                                           "BEGIN:VCALENDAR and END:VCALENDAR"};
        }
        if (open.size() == kDeepestNesting) {
          throw FileFault{line.number, "components nested more than " +
                                           std::to_string(kDeepestNesting) + " deep"};
        }
        if (component == "VEVENT") {
          // Looking at the parent is not enough: a VCALENDAR nested in a VEVENT could hold another
          // VEVENT, which would overwrite the one draft there is.
          if (open.back().name != "VCALENDAR" || draft) {
            throw FileFault{line.number, "a VEVENT inside " + open.back().name + " (line " +
                                             std::to_string(open.back().line) +
                                             "): events stand in a VCALENDAR"};
          }
          draft.emplace();
          draft->line = line.number;
          // Counts the VEVENT itself, which is pushed a few lines below: directly in an outermost
          // VCALENDAR the depth is 2. The stack has this size again only while the VEVENT is the
          // innermost open component.
          draft_depth = open.size() + 1;
        }
        open.push_back({component, line.number});
        continue;
      }
      if (open.empty()) {
        throw FileFault{line.number, "END:" + component + " closes nothing that is open"};
      }
      // Only the innermost component can be closed, so crossed pairs are refused instead of being
      // sorted out.
      if (component != open.back().name) {
        throw FileFault{line.number, "END:" + component + " where the " + open.back().name +
                                         " begun on line " + std::to_string(open.back().line) +
                                         " is open"};
      }
      if (draft && open.size() == draft_depth) {
        HolidayEvent event;
        const bool holiday = Finish(*draft, event);
        // Noted whether or not the replacement is itself a holiday: an instance that was cancelled
        // or given hours must still vanish from the day it had.
        if (draft->recurrence_id && draft->has_uid) {
          replaced[draft->uid].push_back(draft->recurrence_id->day);
        }
        // Runs before the draft is reset, as the UID is still needed, and takes the size of events
        // before the push, which is the index the event is about to get.
        if (holiday) {
          if (!draft->recurrence_id && draft->has_uid)
            masters.emplace_back(draft->uid, events.size());
          events.push_back(std::move(event));
        }
        draft.reset();
      }
      open.pop_back();
      continue;
    }
    if (open.empty()) {
      throw FileFault{line.number,
                      std::string(line.name) + " outside BEGIN:VCALENDAR ... END:VCALENDAR"};
    }
    // Lines of a component inside the event, such as the DURATION of a VALARM, sit deeper than
    // this and must not be taken for the event's own.
    if (draft && open.size() == draft_depth) {
      try {
        ReadProperty(line, *draft);
      } catch (const ValueError& error) {
        throw FileFault{line.number, Upper(line.name) + " " + error.reason};
      }
    }
  }
  if (!open.empty()) {
    std::string missing;
    // Innermost first, the order in which the ends would have to follow: a file cut inside an
    // event lacks END:VEVENT, END:VCALENDAR.
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
      missing += (missing.empty() ? "END:" : ", END:") + it->name;
    }
    throw FileFault{lines.LastNumber(), "the file is cut short: it ends inside the " +
                                            open.back().name + " begun on line " +
                                            std::to_string(open.back().line) + " (" + missing +
                                            " missing)"};
  }
  for (const auto& [uid, index] : masters) {
    const auto found = replaced.find(uid);
    if (found == replaced.end()) continue;
    std::vector<std::int64_t>& excluded = events[index].excluded;
    // Sorted and made distinct again after the append, because the searches in AddEventDays need
    // that order. The replacement is an event of its own with its own exclusions, so its new day
    // is not affected.
    excluded.insert(excluded.end(), found->second.begin(), found->second.end());
    std::sort(excluded.begin(), excluded.end());
    excluded.erase(std::unique(excluded.begin(), excluded.end()), excluded.end());
  }
  return events;
}

}  // namespace daykit::business
