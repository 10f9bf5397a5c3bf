/*
 * Turns dates, date-times, durations and periods from text into day numbers and seconds. ReadStamp
 * checks the shape first and then the ranges, with CheckedDay making the day number; ReadDuration
 * goes through its text once, adding to days and seconds. ReadPeriod splits at the slash and
 * builds on both, using After to turn a start and a duration into an end. Nothing is kept between
 * calls, and a text that does not read ends in a ValueError that shows it.
 */
#include "business/holidays/ics_values.h"

#include <string>

#include "runtime/values/day_number.h"
#include "runtime/values/digits.h"

namespace daykit::business {
namespace {

using runtime::IsDigit;

constexpr const char* kMonthNames[12] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

using runtime::DigitsAt;

// The month is checked first because it then selects the month's length and its name in the
// message. 20230229 is refused here, as February 2023 has 28 days.
std::int64_t CheckedDay(std::string_view text, int year, int month, int day) {
  if (month < 1 || month > 12) {
    throw ValueError{Shown(text) + ": there is no month " + std::to_string(month)};
  }
  const int days = runtime::DaysInMonth(year, month);
  if (day < 1 || day > days) {
    throw ValueError{Shown(text) + ": " + kMonthNames[month - 1] + " " + std::to_string(year) +
                     " has " + std::to_string(days) + " days"};
  }
  return runtime::DayNumberFromCivil(year, month, day);
}

}  // namespace

Stamp ReadStamp(std::string_view text) {
  // A final Z is accepted and then dropped: the stamp is the same with or without it.
  const bool date_time = text.size() == 15 || (text.size() == 16 && Upper(text[15]) == 'Z');
  const int year = DigitsAt(text, 0, 4), month = DigitsAt(text, 4, 2), day = DigitsAt(text, 6, 2);
  const bool date_shape = year >= 0 && month >= 0 && day >= 0;
  if (text.size() == 8 && date_shape) return {CheckedDay(text, year, month, day), 0, true};
  const int hour = DigitsAt(text, 9, 2), minute = DigitsAt(text, 11, 2),
            second = DigitsAt(text, 13, 2);
  if (!date_time || !date_shape || Upper(text[8]) != 'T' || hour < 0 || minute < 0 || second < 0) {
    throw ValueError{Shown(text) + " is not a date YYYYMMDD or a date-time YYYYMMDDTHHMMSS"};
  }
  const std::int64_t number = CheckedDay(text, year, month, day);
  // Second 60 is let through for leap seconds, so 235960 gives 86400, one more than the last
  // ordinary second of a day.
  if (hour > 23 || minute > 59 || second > 60) {
    throw ValueError{Shown(text) + ": there is no time of day " + std::string(text.substr(9, 6))};
  }
  return {number, hour * 3600 + minute * 60 + second, false};
}

Duration ReadDuration(std::string_view text) {
  const auto bad = [&] {
    return ValueError{Shown(text) + " is not a duration such as P1D, P2W or PT1H30M"};
  };
  Duration duration;
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-'))
    duration.negative = text[at++] == '-';
  if (at >= text.size() || Upper(text[at++]) != 'P') throw bad();
  // The designators in the order the grammar allows them; each at most once.
  constexpr std::string_view kOrder = "WDHMS";
  std::size_t next = 0;  // the first designator still allowed
  bool in_time = false, any = false, weeks = false;
  while (at < text.size()) {
    if (Upper(text[at]) == 'T') {
      if (in_time) throw bad();
      in_time = true;
      duration.has_time = true;
      // Index 2 is H: after T, weeks and days are behind `next` and refused, while P1DT5M may
      // still start at minutes.
      next = 2;
      ++at;
      if (at == text.size()) throw bad();
      continue;
    }
    const std::size_t start = at;
    std::int64_t value = 0;
    while (at < text.size() && IsDigit(text[at])) {
      // Nine digits at most keep the sums far inside 64 bits: 999999999 weeks are about 7 * 10^9
      // days.
      if (at - start == 9) throw ValueError{Shown(text) + ": a number of more than nine digits"};
      value = value * 10 + (text[at++] - '0');
    }
    // A number needs at least one digit before it and a designator after it, so both P1 and PD are
    // refused.
    if (at == start || at == text.size()) throw bad();
    // The position in kOrder serves as both rank and kind: 0 and 1 count days, 2 and up count
    // seconds and need the T.
    const std::size_t unit = kOrder.find(Upper(text[at++]));
    // W alone; D before T; H, M, S after it, in that order.
    if (unit == std::string_view::npos || unit < next || (unit >= 2) != in_time || weeks ||
        (unit == 0 && any)) {
      throw bad();
    }
    // H, M and S follow one another without a gap: PT1H5S is not a duration.
    if (in_time && any && unit != next && next > 2) throw bad();
    static constexpr std::int64_t kSeconds[5] = {0, 0, 3600, 60, 1};
    if (unit == 0) {
      duration.days += 7 * value;
      weeks = true;
    } else if (unit == 1) {
      duration.days += value;
    } else {
      duration.seconds += kSeconds[unit] * value;
    }
    any = true;
    // One past the unit just read, so a repeat such as PT1H1H fails: the second H is 2, below 3.
    next = unit + 1;
  }
  if (!any) throw bad();
  return duration;
}

// Seconds carry into days in both directions. From day 10 at 01:00, -PT2H gives 3600 - 7200 =
// -3600; division and remainder round toward zero, so the day stays 10 until the negative rest is
// lifted to 82800 (23:00) and the day drops to 9. A start at second 86400 comes out as second 0 of
// the next day, even with a zero duration.
Stamp After(const Stamp& start, const Duration& duration) {
  const std::int64_t sign = duration.negative ? -1 : 1;
  std::int64_t second = start.second + sign * duration.seconds;
  std::int64_t day = start.day + sign * duration.days + second / 86400;
  second %= 86400;
  if (second < 0) {
    second += 86400;
    --day;
  }
  // A date stays a date only while the duration has no T part, even one of zero hours.
  return {day, static_cast<std::int32_t>(second), start.is_date && !duration.has_time};
}

Period ReadPeriod(std::string_view text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) {
    throw ValueError{Shown(text) + " is not a period START/END or START/DURATION"};
  }
  Period period;
  period.start = ReadStamp(text.substr(0, slash));
  const std::string_view rest = text.substr(slash + 1);
  // A stamp starts with a digit, so a P or a sign is enough to tell a duration.
  const bool duration =
      !rest.empty() && (Upper(rest[0]) == 'P' || rest[0] == '+' || rest[0] == '-');
  period.end = duration ? After(period.start, ReadDuration(rest)) : ReadStamp(rest);
  if (period.start.is_date || period.end.is_date) {
    throw ValueError{Shown(text) + ": a period runs between date-times, not dates"};
  }
  // Negative durations end up here too. A period of no length, with equal ends, is accepted.
  if (period.end < period.start)
    throw ValueError{Shown(text) + ": the period ends before it starts"};
  return period;
}

}  // namespace daykit::business
