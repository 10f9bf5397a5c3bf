/*
 * Turns the text of a recurrence rule into a RecurrenceRule, or throws a ValueError, which quotes
 * the part at fault where one part alone is wrong. ReadRecurrenceRule cuts the text at each ';',
 * looks the name up in kPartNames, marks it in `seen` and has ReadPart fill the matching field.
 * Rules that tie parts together wait for CheckParts after the last part, since parts may come in
 * any order.
 */
#include "business/holidays/recurrence_rule.h"

#include <algorithm>
#include <string>

#include "runtime/values/digits.h"

namespace daykit::business {
namespace {

using runtime::IsDigit;

// A weekday's position is its number, 0 for Monday, which WeekdayNumber and week_start store.
constexpr std::string_view kWeekdays[7] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
// Must keep the order of enum Frequency: ReadPart casts the position found here to it, and
// CheckParts goes back from the enum to the name.
constexpr std::string_view kFrequencies[7] = {"SECONDLY", "MINUTELY", "HOURLY", "DAILY",
                                              "WEEKLY",   "MONTHLY",  "YEARLY"};

ValueError PartError(std::string_view part, std::string_view why) {
  return ValueError{"part " + Shown(part) + " " + std::string(why)};
}

// 1*DIGIT up to kLargestRuleNumber, at least 1.
std::int64_t PositiveNumber(std::string_view part, std::string_view digits) {
  std::int64_t value = 0;
  if (digits.empty()) throw PartError(part, "is not a whole number");
  for (const char c : digits) {
    if (!IsDigit(c)) throw PartError(part, "is not a whole number");
    // The value is at most 2147483647 before this step, so ten times it plus a digit fits in 64
    // bits. Testing the bound after each digit stops a long run of digits before it could
    // overflow.
    value = value * 10 + (c - '0');
    if (value > kLargestRuleNumber) {
      throw PartError(part, "is larger than " + std::to_string(kLargestRuleNumber));
    }
  }
  // Leading zeros are accepted, so "007" is 7; only a value that is zero as a whole, such as
  // "000", ends here.
  if (value == 0) throw PartError(part, "is 0: it counts from 1");
  return value;
}

// [+/-] and at most `width` digits within [low, high] (and not 0 with a
// sign-allowed part: those count from 1 or from -1).
int SmallNumber(std::string_view text, bool sign_allowed, std::size_t width, int low, int high,
                bool& ok) {
  ok = false;
  std::size_t at = 0;
  int sign = 1;
  if (sign_allowed && at < text.size() && (text[at] == '+' || text[at] == '-')) {
    sign = text[at++] == '-' ? -1 : 1;
  }
  const std::size_t start = at;
  int value = 0;
  // Stopping at `width` digits keeps the int from overflowing and leaves a longer number unread to
  // its end: "100" with width 2 stops at 2 of 3 characters and fails the next test.
  while (at < text.size() && IsDigit(text[at]) && at - start < width)
    value = value * 10 + (text[at++] - '0');
  // Also refuses an empty text, a sign without digits and trailing characters; `ok` is still false
  // here.
  if (at == start || at != text.size()) return 0;
  value *= sign;
  // Zero lies inside a range such as -31 to 31, so it needs its own test. BYHOUR=0 passes, as that
  // part takes no sign.
  ok = value >= low && value <= high && !(sign_allowed && value == 0 && low < 0);
  return value;
}

// A comma-separated list of small numbers; `about` says what each must be.
std::vector<int> NumberList(std::string_view part, std::string_view values, bool sign_allowed,
                            std::size_t width, int low, int high, std::string_view about) {
  std::vector<int> list;
  std::size_t at = 0;
  for (;;) {
    // Without a further comma, find gives npos and min turns it into the end of the text, so the
    // last item is cut like the others. An empty item, as in "1,,2" or "1,", reaches SmallNumber
    // as empty text and is refused.
    const std::size_t comma = std::min(values.find(',', at), values.size());
    bool ok = false;
    const int value =
        SmallNumber(values.substr(at, comma - at), sign_allowed, width, low, high, ok);
    if (!ok)
      throw PartError(
          part, "holds " + Shown(values.substr(at, comma - at)) + ", not " + std::string(about));
    list.push_back(value);
    if (comma == values.size()) break;
    at = comma + 1;
  }
  // The list leaves here ascending and without duplicates, whatever was written: "15,1,-1,15"
  // becomes -1, 1, 15.
  std::sort(list.begin(), list.end());
  list.erase(std::unique(list.begin(), list.end()), list.end());
  return list;
}

int Weekday(std::string_view text) {
  for (int day = 0; day < 7; ++day) {
    if (SameWord(text, kWeekdays[day])) return day;
  }
  return -1;
}

std::vector<WeekdayNumber> WeekdayList(std::string_view part, std::string_view values) {
  std::vector<WeekdayNumber> list;
  std::size_t at = 0;
  for (;;) {
    const std::size_t comma = std::min(values.find(',', at), values.size());
    const std::string_view item = values.substr(at, comma - at);
    // The last two characters are the weekday and whatever stands before them is the ordinal:
    // "-1FR" gives weekday 4 and ordinal -1.
    const int weekday = item.size() >= 2 ? Weekday(item.substr(item.size() - 2)) : -1;
    bool ok = weekday >= 0;
    int ordinal = 0;
    // A bare "MO" keeps ordinal 0, meaning every Monday. A written "0MO" is refused, because
    // SmallNumber takes no 0 in a signed range.
    if (ok && item.size() > 2)
      ordinal = SmallNumber(item.substr(0, item.size() - 2), true, 2, -53, 53, ok);
    if (!ok) {
      throw PartError(part, "holds " + Shown(item) +
                                ", not a weekday MO to SU with an optional ordinal 1 to 53 or "
                                "-53 to -1 (2MO, -1FR)");
    }
    // Unlike NumberList, this keeps the written order and any repeated weekday.
    list.push_back({ordinal, weekday});
    if (comma == values.size()) break;
    at = comma + 1;
  }
  return list;
}

// The parts, in the order a rule names them; BYDAY and UNTIL have their own readers.
enum Part {
  kFreq,
  kUntil,
  kCount,
  kInterval,
  kBySecond,
  kByMinute,
  kByHour,
  kByDay,
  kByMonthDay,
  kByYearDay,
  kByWeekNo,
  kByMonth,
  kBySetPos,
  kWkst,
  // The number of parts, not a part: it sizes kPartNames and the `seen` arrays, so it must stay
  // last.
  kParts
};
// Must keep the order of enum Part, since ReadRecurrenceRule casts the position of a matching name
// to it.
constexpr std::string_view kPartNames[kParts] = {
    "FREQ",  "UNTIL",      "COUNT",     "INTERVAL", "BYSECOND", "BYMINUTE", "BYHOUR",
    "BYDAY", "BYMONTHDAY", "BYYEARDAY", "BYWEEKNO", "BYMONTH",  "BYSETPOS", "WKST"};

// Fills the field for one part from `value`; `part` is the whole NAME=VALUE text and serves only
// the messages. Each case overwrites its field, which is sound because the caller refuses a second
// part of the same name.
void ReadPart(RecurrenceRule& rule, Part name, std::string_view part, std::string_view value) {
  switch (name) {
    case kFreq: {
      const auto* found = std::find_if(std::begin(kFrequencies), std::end(kFrequencies),
                                       [&](std::string_view f) { return SameWord(f, value); });
      if (found == std::end(kFrequencies)) {
        throw PartError(part,
                        "is none of SECONDLY, MINUTELY, HOURLY, DAILY, WEEKLY, MONTHLY, YEARLY");
      }
      // "DAILY" is found at position 3, which is Frequency::kDaily.
      rule.frequency = static_cast<Frequency>(found - std::begin(kFrequencies));
      return;
    }
    case kUntil:
      try {
        rule.until = ReadStamp(value);
      } catch (const ValueError& error) {
        // Thrown again so that the message quotes the whole part, with the reader's own reason
        // kept at the end.
        throw PartError(part, "does not hold a date or date-time: " + error.reason);
      }
      // A date ends with its day.
      if (rule.until.is_date) rule.until.second = 86400;
      rule.has_until = true;
      return;
    case kCount:
      rule.count = PositiveNumber(part, value);
      return;
    case kInterval:
      rule.interval = PositiveNumber(part, value);
      return;
    case kBySecond:
      // Second 60 is let through because iCalendar allows for a leap second.
      rule.seconds = NumberList(part, value, false, 2, 0, 60, "a second 0 to 60");
      return;
    case kByMinute:
      rule.minutes = NumberList(part, value, false, 2, 0, 59, "a minute 0 to 59");
      return;
    case kByHour:
      rule.hours = NumberList(part, value, false, 2, 0, 23, "an hour 0 to 23");
      return;
    case kByDay:
      rule.weekdays = WeekdayList(part, value);
      return;
    case kByMonthDay:
      rule.month_days =
          NumberList(part, value, true, 2, -31, 31, "a day of the month 1 to 31 or -31 to -1");
      return;
    case kByYearDay:
      rule.year_days =
          NumberList(part, value, true, 3, -366, 366, "a day of the year 1 to 366 or -366 to -1");
      return;
    case kByWeekNo:
      rule.week_numbers = NumberList(part, value, true, 2, -53, 53, "a week 1 to 53 or -53 to -1");
      return;
    case kByMonth:
      rule.months = NumberList(part, value, false, 2, 1, 12, "a month 1 to 12");
      return;
    case kBySetPos:
      rule.set_positions =
          NumberList(part, value, true, 3, -366, 366, "a position 1 to 366 or -366 to -1");
      return;
    case kWkst:
      rule.week_start = Weekday(value);
      if (rule.week_start < 0) throw PartError(part, "is not a weekday MO to SU");
      return;
    // Not reached from ReadRecurrenceRule, whose index comes from a name found in the table.
    case kParts:
      break;
  }
}

// What RFC 5545's table of rule parts leaves out for each frequency.
void CheckParts(const RecurrenceRule& rule, const bool (&seen)[kParts]) {
  const Frequency f = rule.frequency;
  const auto refuse = [&](Part part, std::string_view why) {
    throw ValueError{std::string(kPartNames[part]) + " " + std::string(why)};
  };
  // May be built before FREQ is known to be present: the frequency then has its default, kYearly,
  // so the index is still valid.
  const std::string with = "with FREQ=" + std::string(kFrequencies[static_cast<int>(f)]);
  if (!seen[kFreq]) throw ValueError{"has no FREQ part"};
  if (seen[kCount] && seen[kUntil]) throw ValueError{"has both COUNT and UNTIL: one ends a rule"};
  if (seen[kByWeekNo] && f != Frequency::kYearly) refuse(kByWeekNo, "is only for FREQ=YEARLY");
  if (seen[kByYearDay] &&
      (f == Frequency::kDaily || f == Frequency::kWeekly || f == Frequency::kMonthly)) {
    refuse(kByYearDay, "does not go " + with);
  }
  if (seen[kByMonthDay] && f == Frequency::kWeekly) refuse(kByMonthDay, "does not go " + with);
  // One weekday with an ordinal is enough to bring the whole BYDAY list under the ordinal rules
  // below.
  const bool ordinals = std::any_of(rule.weekdays.begin(), rule.weekdays.end(),
                                    [](const WeekdayNumber& w) { return w.ordinal != 0; });
  if (ordinals && f != Frequency::kMonthly && f != Frequency::kYearly) {
    refuse(kByDay, "takes ordinals (2MO) only with FREQ=MONTHLY or YEARLY");
  }
  if (ordinals && seen[kByWeekNo]) refuse(kByDay, "takes no ordinals (2MO) with BYWEEKNO");
  // WeekdayList accepts ordinals up to 53 because it doesn't know the frequency. Only here can 6MO
  // be refused for MONTHLY and still pass for YEARLY.
  if (ordinals && f == Frequency::kMonthly &&
      std::any_of(rule.weekdays.begin(), rule.weekdays.end(),
                  [](const WeekdayNumber& w) { return w.ordinal > 5 || w.ordinal < -5; })) {
    refuse(kByDay, "counts at most five of a weekday in a month (1MO to 5MO, -5MO to -1MO)");
  }
  const bool another = seen[kBySecond] || seen[kByMinute] || seen[kByHour] || seen[kByDay] ||
                       seen[kByMonthDay] || seen[kByYearDay] || seen[kByWeekNo] || seen[kByMonth];
  if (seen[kBySetPos] && !another) refuse(kBySetPos, "needs another BY part to choose from");
}

}  // namespace

RecurrenceRule ReadRecurrenceRule(std::string_view text) {
  RecurrenceRule rule;
  bool seen[kParts] = {};
  std::size_t at = 0;
  if (text.empty()) throw ValueError{"is empty: FREQ=... is the least a rule says"};
  for (;;) {
    const std::size_t end = std::min(text.find(';', at), text.size());
    const std::string_view part = text.substr(at, end - at);
    const std::size_t equals = part.find('=');
    // The second test refuses an empty value such as "COUNT=". An empty name, as in "=5", gets
    // past this and fails the name lookup instead.
    if (equals == std::string_view::npos || equals + 1 == part.size()) {
      throw PartError(part, "is not NAME=VALUE");
    }
    const std::string_view name = part.substr(0, equals);
    const auto* found = std::find_if(std::begin(kPartNames), std::end(kPartNames),
                                     [&](std::string_view n) { return SameWord(n, name); });
    if (found == std::end(kPartNames)) {
      throw PartError(part,
                      "is not one of FREQ, UNTIL, COUNT, INTERVAL, BYSECOND, BYMINUTE, "
                      "BYHOUR, BYDAY, BYMONTHDAY, BYYEARDAY, BYWEEKNO, BYMONTH, BYSETPOS, WKST");
    }
    const auto index = static_cast<Part>(found - std::begin(kPartNames));
    // The index, not the spelling, marks a repeat, so "FREQ=DAILY;freq=WEEKLY" is refused.
    if (seen[index]) throw PartError(part, "is a second " + std::string(kPartNames[index]));
    seen[index] = true;
    ReadPart(rule, index, part, part.substr(equals + 1));
    // A ';' that ends the rule, as some exporters write it, ends it.
    if (end + 1 >= text.size()) break;
    // There is text after the ';' here. An empty part between two of them, as in ";;", has no '='
    // and is refused in the next round.
    at = end + 1;
  }
  CheckParts(rule, seen);
  return rule;
}

}  // namespace daykit::business
