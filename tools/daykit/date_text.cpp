/*
 * Turns a date argument into a 32-bit day number and a day number back into text. ReadDate tries a
 * quick path for plain YYYY-MM-DD, then a whole number, then a word or an ISO date with a time of
 * day or a day offset after it. The parsing helpers report a mismatch by value (-1, nullopt,
 * kNotTime), so that one form can be tried after another, and UsageError is thrown only once no
 * form is left. Printing builds the ISO text backwards in a buffer that IsoDate then copies from.
 */
#include "tools/daykit/date_text.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>

#include "tools/daykit/civil.h"
#include "tools/daykit/date_format.h"
#include "tools/daykit/failure.h"
#include "tools/daykit/numbers.h"

namespace daykit::host {
namespace {

// Indexed by month - 1, so the month must be checked to be 1 to 12 first, as ExistingDay does.
constexpr const char* kMonthNames[12] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};

constexpr std::string_view kForms =
    "write YYYY-MM-DD, today, tomorrow or yesterday, optionally followed by +DAYS or -DAYS "
    "(today+7, 2024-01-05-30)";

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool AllDigits(std::string_view text) {
  // Empty text is not a number, so a lone "+" or "-" is refused both as a day number and as an
  // offset.
  if (text.empty()) return false;
  for (char c : text) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

// The value of `count` digits at `text[at]`, or -1 when any of them is not a digit.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
  // Running past the end counts as a mismatch too, so callers may probe short text without
  // checking its length first.
  if (at + count > text.size()) return -1;
  int value = 0;
  for (std::size_t k = at; k < at + count; ++k) {
    if (!IsDigit(text[k])) return -1;
    value = value * 10 + (text[k] - '0');
  }
  return value;
}

// ASCII letters compared without case: "Today" and "TODAY" are "today".
bool SameWord(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t k = 0; k < text.size(); ++k) {
    // Setting bit 0x20 turns an ASCII capital into its small letter ('T' 0x54 becomes 't' 0x74).
    // `word` itself must be in small letters, since only `text` is folded.
    if ((text[k] | 0x20) != word[k]) return false;
  }
  return true;
}

}  // namespace

// Checks HH:MM[:SS[.fraction]] and an optional zone without keeping any value. kBadZone means that
// the time was good and a sign followed it, but the offset did not fit; this lets ReadDate name
// the zone in its message instead of refusing the whole text.
TimeReading ReadTimeOfDay(std::string_view text) {
  const int hour = Digits(text, 0, 2);
  const int minute = Digits(text, 3, 2);
  // The size test stands before text[2], which would otherwise be read past the end of a shorter
  // text.
  if (hour < 0 || hour > 23 || text.size() < 5 || text[2] != ':' || minute < 0 || minute > 59) {
    return TimeReading::kNotTime;
  }
  std::size_t at = 5;
  if (at < text.size() && text[at] == ':') {
    const int second = Digits(text, at + 1, 2);
    // 60 is let through for a leap second, so 23:59:60 is a time and 23:59:61 is not.
    if (second < 0 || second > 60) return TimeReading::kNotTime;
    at += 3;
    if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
      // Steps over the separator, then needs at least one digit: "10:00:00.5" passes, "10:00:00."
      // does not.
      const std::size_t start = ++at;
      while (at < text.size() && IsDigit(text[at])) ++at;
      if (at == start) return TimeReading::kNotTime;
    }
  }
  const std::string_view zone = text.substr(at);
  if (zone.empty() || zone == "Z" || zone == "z") return TimeReading::kTime;
  if (zone[0] != '+' && zone[0] != '-') return TimeReading::kNotTime;
  const std::string_view offset = zone.substr(1);
  const int hours = Digits(offset, 0, 2);
  // The length picks the form: "02" has no minutes, "0230" has them at 2 and "02:30" at 3; other
  // lengths give -1. So +02:30 fits, while +2 and +25:00 end as kBadZone.
  const int minutes = offset.size() == 2                       ? 0
                      : offset.size() == 4                     ? Digits(offset, 2, 2)
                      : offset.size() == 5 && offset[2] == ':' ? Digits(offset, 3, 2)
                                                               : -1;
  const bool fits = hours >= 0 && hours <= 23 && minutes >= 0 && minutes <= 59;
  return fits ? TimeReading::kTime : TimeReading::kBadZone;
}

namespace {

// [+-]YYYY-MM-DD at the start of `text` (four year digits, or four to nine
// after a sign); sets `used` to its length. Nullopt when the text does not
// start that way.
std::optional<Civil> IsoPrefix(std::string_view text, std::size_t& used) {
  const bool signed_year = !text.empty() && (text[0] == '+' || text[0] == '-');
  std::size_t at = signed_year ? 1 : 0;
  const std::size_t year_start = at;
  std::int64_t year = 0;
  // Stops after ten digits, which keeps the sum small and is still enough to tell that a year is
  // longer than the nine allowed.
  while (at < text.size() && IsDigit(text[at]) && at - year_start < 10) {
    year = year * 10 + (text[at++] - '0');
  }
  const std::size_t year_digits = at - year_start;
  // An unsigned year has exactly four digits: 12345-01-01 is refused here and +12345-01-01 is
  // taken.
  if (year_digits < 4 || (year_digits > 4 && !signed_year) || year_digits > 9) return std::nullopt;
  const int month = Digits(text, at + 1, 2);
  const int day = Digits(text, at + 4, 2);
  // The two Digits calls come first because they prove that the text reaches at + 6; only then may
  // text[at] and text[at + 3] be read.
  if (month < 0 || day < 0 || text[at] != '-' || text[at + 3] != '-') return std::nullopt;
  used = at + 6;
  return Civil{text[0] == '-' ? -year : year, month, day};
}

// The day of a valid [+-]YYYY-MM-DD; throws naming the day that does not exist.
std::int64_t ExistingDay(std::string_view what, std::string_view text, const Civil& civil) {
  // The month goes first, since both DaysInMonth and kMonthNames below rely on a real one.
  if (civil.month < 1 || civil.month > 12) {
    throw UsageError(Quoted(what, text) + " is not a date: there is no month " +
                     std::to_string(civil.month));
  }
  const int days = DaysInMonth(civil.year, civil.month);
  if (civil.day < 1 || civil.day > days) {
    // For 2023-02-29 the message ends "February 2023 has 28 days".
    throw UsageError(Quoted(what, text) + " is not a date: " + kMonthNames[civil.month - 1] + " " +
                     std::to_string(civil.year) + " has " + std::to_string(days) + " days");
  }
  return SerialFromCivil(civil.year, civil.month, civil.day);
}

}  // namespace

std::int32_t ReadDate(std::string_view what, std::string_view text, bool serials_allowed) {
  constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
  // The usual YYYY-MM-DD first, in one pass; anything odd takes the full path.
  if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
    const int year = Digits(text, 0, 4);
    const int month = Digits(text, 5, 2);
    const int day = Digits(text, 8, 2);
    // Days up to 28 exist in every month, so DaysInMonth is asked only for 29 to 31. A failed
    // check does not throw here: the text falls through to the full path, whose messages say what
    // is wrong.
    if (year >= 0 && month >= 1 && month <= 12 && day >= 1 &&
        (day <= 28 || day <= DaysInMonth(year, month))) {
      return static_cast<std::int32_t>(SerialFromCivil(year, month, day));
    }
  }
  // The bool serves as the start position, 1 after a sign and 0 otherwise. Digits alone are a day
  // number, never a year: "2024" is day 2024 with serials allowed and an error without.
  const bool integer = AllDigits(text.substr(!text.empty() && (text[0] == '+' || text[0] == '-')));
  if (integer) {
    if (!serials_allowed) {
      throw UsageError(Quoted(what, text) + " is not a date: " + std::string(kForms) +
                       ", or give --serial for a day number");
    }
    const auto whole = ReadWhole(text, kLow, kHigh);
    if (!whole) {
      throw UsageError(Quoted(what, text) + " is out of range: day numbers run from " +
                       std::to_string(kLow) + " to " + std::to_string(kHigh));
    }
    return static_cast<std::int32_t>(*whole);
  }

  // The day itself: a word or an ISO date, then what follows it.
  std::int64_t serial = 0;
  std::string_view rest;
  bool iso = false;
  std::size_t used = 0;
  // A word ends at the first sign or blank, so "today+7" splits into "today" and "+7". A signed
  // year gives an empty word and goes on to IsoPrefix.
  const std::size_t word_end = std::min(text.find_first_of("+- "), text.size());
  const std::string_view word = text.substr(0, word_end);
  if (SameWord(word, "today") || SameWord(word, "tomorrow") || SameWord(word, "yesterday")) {
    // The word is already known to be one of three, so its first letter and length tell them
    // apart: eight letters with a t is tomorrow (+1), five is today (0), and the y is yesterday
    // (-1).
    const int shift = (word[0] | 0x20) == 't' ? (word.size() == 8 ? 1 : 0) : -1;
    serial = TodaySerial() + shift;
    rest = text.substr(word_end);
  } else if (const std::optional<Civil> civil = IsoPrefix(text, used)) {
    // Only the date part is passed on, so the message for 2023-02-29+3 quotes 2023-02-29.
    serial = ExistingDay(what, text.substr(0, used), *civil);
    rest = text.substr(used);
    iso = true;
  } else {
    throw UsageError(Quoted(what, text) + " is not a date: " + std::string(kForms) +
                     (serials_allowed ? ", or a day number" : ""));
  }

  if (rest.empty()) {
    // the day as it stands
  } else if (const TimeReading time = iso && (rest[0] == 'T' || rest[0] == 't' || rest[0] == ' ')
                                          ? ReadTimeOfDay(rest.substr(1))
                                          : TimeReading::kNotTime;
             time != TimeReading::kNotTime) {
    // a time of day on that date
    if (time == TimeReading::kBadZone) {
      // The time before the zone holds no sign, so the first one found starts the zone. A good
      // time leaves `serial` alone: 2024-01-05T23:59-05:00 is still 2024-01-05, with no shift to
      // another zone.
      const std::string_view zone = rest.substr(rest.find_first_of("+-"));
      throw UsageError(Quoted(what, text) + ": the zone " + Quoted("offset", zone) +
                       " is not Z, +HH:MM, +HHMM or +HH (or -) with hours 00 to 23 and minutes "
                       "00 to 59");
    }
  } else if ((rest[0] == '+' || rest[0] == '-') && AllDigits(rest.substr(1)) && rest.size() <= 11) {
    // The size limit above allows a sign and ten digits, so the number cannot exceed the bound
    // given here and the result can be dereferenced. The sum stays well inside 64 bits.
    const std::int64_t days = *ReadWhole(rest.substr(1), 0, 9999999999);
    serial += rest[0] == '+' ? days : -days;
  } else if (rest[0] == '+' || rest[0] == '-' || rest[0] == ' ') {
    throw UsageError(Quoted(what, text) +
                     " is not a date: an offset is a whole number of days written right after "
                     "the date, as in today+7 or 2024-01-05-30");
  } else {
    throw UsageError(Quoted(what, text) + " is not a date: " + std::string(kForms) +
                     "; a time of day follows as 2024-01-05T10:00");
  }
  // Long years and large offsets are both caught here, after the 64-bit sum and before the
  // narrowing cast.
  if (serial < kLow || serial > kHigh) {
    throw UsageError(Quoted(what, text) + " is out of range: it has no 32-bit day number");
  }
  return static_cast<std::int32_t>(serial);
}

// Years 0000..9999 print as four digits, others with a sign and at least four.
IsoLine IsoDateLine(std::int64_t serial) {
  const Civil civil = CivilFromSerial(serial);
  IsoLine line;
  // Filled from the last character towards the front, because the length of the year is not known
  // beforehand. The newline stays in the buffer for callers that want a whole line.
  char* p = line.chars + sizeof line.chars - 1;
  *p = '\n';
  const auto two = [&p](int value) {
    *--p = static_cast<char>('0' + value % 10);
    *--p = static_cast<char>('0' + value / 10);
  };
  two(civil.day);
  *--p = '-';
  two(civil.month);
  *--p = '-';
  const bool plain = civil.year >= 0 && civil.year <= 9999;
  // Negating in unsigned arithmetic gives the magnitude without overflow, even for the lowest
  // 64-bit value.
  std::uint64_t year = civil.year < 0 ? 0 - static_cast<std::uint64_t>(civil.year)
                                      : static_cast<std::uint64_t>(civil.year);
  // Goes on until four digits are written and nothing is left: year 5 gives 0005 and 12345 gives
  // +12345.
  for (int digits = 0; digits < 4 || year != 0; ++digits) {
    *--p = static_cast<char>('0' + year % 10);
    year /= 10;
  }
  if (!plain) *--p = civil.year < 0 ? '-' : '+';
  line.start = static_cast<std::size_t>(p - line.chars);
  return line;
}

std::string IsoDate(std::int64_t serial) {
  const IsoLine line = IsoDateLine(serial);
  // Leaves out the trailing newline that IsoDateLine put in.
  return std::string(line.chars + line.start, line.chars + sizeof line.chars - 1);
}

// Without a format, the output can be given back to ReadDate: a negative year keeps its sign and
// four digits, and a day number is read when serials are allowed.
std::string FormatDate(std::int32_t serial, const DateStyle& style) {
  if (!style.formatted) return style.serial ? std::to_string(serial) : IsoDate(serial);
  return FormatDateAs(serial, style.format);
}

}  // namespace daykit::host
