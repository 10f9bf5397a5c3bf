#include "programs/daykit/text/date_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>

#include "programs/daykit/failure.h"
#include "programs/daykit/text/date_format.h"
#include "programs/daykit/text/input_format.h"
#include "programs/daykit/text/numbers.h"
#include "programs/daykit/text/today.h"
#include "runtime/values/day_number.h"
#include "runtime/values/digits.h"

namespace daykit::host {
namespace {

constexpr std::string_view kForms =
    "write YYYY-MM-DD, today, tomorrow or yesterday, optionally followed by +DAYS or -DAYS "
    "(today+7, 2024-01-05-30)";

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

using runtime::DigitsAt;

}  // namespace

TimeReading ReadTimeOfDay(std::string_view text) {
  const int hour = DigitsAt(text, 0, 2);
  const int minute = DigitsAt(text, 3, 2);
  if (hour < 0 || hour > 23 || text.size() < 5 || text[2] != ':' || minute < 0 || minute > 59) {
    return TimeReading::kNotTime;
  }
  std::size_t at = 5;
  if (at < text.size() && text[at] == ':') {
    const int second = DigitsAt(text, at + 1, 2);
    if (second < 0 || second > 60) return TimeReading::kNotTime;
    at += 3;
    if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
      const std::size_t start = ++at;
      while (at < text.size() && IsDigit(text[at])) ++at;
      if (at == start) return TimeReading::kNotTime;
    }
  }
  const std::string_view zone = text.substr(at);
  if (zone.empty() || zone == "Z" || zone == "z") return TimeReading::kTime;
  if (zone[0] != '+' && zone[0] != '-') return TimeReading::kNotTime;
  const std::string_view offset = zone.substr(1);
  const int hours = DigitsAt(offset, 0, 2);
  const int minutes = offset.size() == 2                       ? 0
                      : offset.size() == 4                     ? DigitsAt(offset, 2, 2)
                      : offset.size() == 5 && offset[2] == ':' ? DigitsAt(offset, 3, 2)
                                                               : -1;
  const bool fits = hours >= 0 && hours <= 23 && minutes >= 0 && minutes <= 59;
  return fits ? TimeReading::kTime : TimeReading::kBadZone;
}

namespace {

// [+-]YYYY-MM-DD at the start of `text` (four year digits, or four to nine
// after a sign); sets `used` to its length. Nullopt when the text does not
// start that way.
std::optional<runtime::CivilDay> IsoPrefix(std::string_view text, std::size_t& used) {
  const bool signed_year = !text.empty() && (text[0] == '+' || text[0] == '-');
  std::size_t at = signed_year ? 1 : 0;
  const std::size_t year_start = at;
  std::int64_t year = 0;
  while (at < text.size() && IsDigit(text[at]) && at - year_start < 10) {
    year = year * 10 + (text[at++] - '0');
  }
  const std::size_t year_digits = at - year_start;
  if (year_digits < 4 || (year_digits > 4 && !signed_year) || year_digits > 9) return std::nullopt;
  const int month = DigitsAt(text, at + 1, 2);
  const int day = DigitsAt(text, at + 4, 2);
  if (month < 0 || day < 0 || text[at] != '-' || text[at + 3] != '-') return std::nullopt;
  used = at + 6;
  return runtime::CivilDay{text[0] == '-' ? -year : year, month, day};
}

}  // namespace

std::int64_t ExistingDay(std::string_view what, std::string_view text,
                         const runtime::CivilDay& civil) {
  if (civil.month < 1 || civil.month > 12) {
    throw UsageError(Quoted(what, text) + " is not a date: there is no month " +
                     std::to_string(civil.month));
  }
  const int days = runtime::DaysInMonth(civil.year, civil.month);
  if (civil.day < 1 || civil.day > days) {
    throw UsageError(Quoted(what, text) + " is not a date: " + std::string(MonthName(civil.month)) +
                     " " + std::to_string(civil.year) + " has " + std::to_string(days) + " days");
  }
  return runtime::DayNumberFromCivil(civil.year, civil.month, civil.day);
}

namespace {

// Of a common year: a leap year's February has one day more.
constexpr std::uint8_t kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr std::uint16_t kDaysBeforeMonth[12] = {0,   31,  59,  90,  120, 151,
                                                181, 212, 243, 273, 304, 334};

}  // namespace

bool ReadPlainDate(std::string_view text, std::int32_t& serial) {
  if (text.size() != 10) return false;
  unsigned century = 0;  // the year's first two digits
  unsigned year_of_century = 0;
  unsigned month = 0;
  unsigned day = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // "YYYY-MM-" in one word, byte k at bits 8k, and "DD" in another. A digit
    // has 3 in its high nibble and stays so when 6 is added (no carry out of
    // a low nibble of 9 or less); no byte's sum reaches the next byte.
    std::uint64_t word;
    std::uint16_t pair;
    std::memcpy(&word, text.data(), 8);
    std::memcpy(&pair, text.data() + 8, 2);
    constexpr std::uint64_t kDigitBytes = 0x00FFFF00FFFFFFFF;
    constexpr std::uint64_t kDashBytes = 0xFF0000FF00000000;
    constexpr std::uint64_t kHighs = 0xF0F0F0F0F0F0F0F0 & kDigitBytes;
    constexpr std::uint64_t kThrees = 0x3030303030303030 & kDigitBytes;
    const std::uint64_t digits = word & kDigitBytes;
    // One branch for all the tests: each is a difference that must be 0.
    const std::uint64_t wrong =
        ((word & kDashBytes) ^ (0x2D2D2D2D2D2D2D2D & kDashBytes)) | ((digits & kHighs) ^ kThrees) |
        (((digits + (0x0606060606060606 & kDigitBytes)) & kHighs) ^ kThrees) |
        ((pair & 0xF0F0u) ^ 0x3030u) | (((pair + 0x0606u) & 0xF0F0u) ^ 0x3030u);
    if (wrong != 0) return false;
    // Neighbouring digits paired: byte 0 of the sum is 10 * d0 + d1, byte 2
    // 10 * d2 + d3 and byte 5 the month's, each byte below 100 (the dashes
    // count 0), so none carries into the next.
    const std::uint64_t values = digits - kThrees;
    const std::uint64_t pairs = values * 10 + (values >> 8);
    century = static_cast<unsigned>(pairs & 0xFF);
    year_of_century = static_cast<unsigned>(pairs >> 16 & 0xFF);
    month = static_cast<unsigned>(pairs >> 40 & 0xFF);
    const unsigned day_digits = pair - 0x3030u;
    day = (day_digits & 0xF) * 10 + (day_digits >> 8);
  } else {
    if (text[4] != '-' || text[7] != '-') return false;
    const int y = DigitsAt(text, 0, 4);
    const int m = DigitsAt(text, 5, 2);
    const int d = DigitsAt(text, 8, 2);
    if (y < 0 || m < 0 || d < 0) return false;
    century = static_cast<unsigned>(y) / 100;
    year_of_century = static_cast<unsigned>(y) % 100;
    month = static_cast<unsigned>(m);
    day = static_cast<unsigned>(d);
  }
  // Leap: the year divides by 4, or by 400 where it ends in 00.
  const bool leap = ((year_of_century == 0 ? century : year_of_century) & 3) == 0;
  if (month - 1 > 11) return false;
  const unsigned days_in_month = kDaysInMonth[month - 1] + (month == 2 && leap ? 1 : 0);
  if (day - 1 >= days_in_month) return false;
  // Days from 1 January of year 0 to 1 January of the year, then into it.
  const unsigned year = century * 100 + year_of_century;
  const unsigned days_before_year =
      year * 365 + (year + 3) / 4 - (year + 99) / 100 + (year + 399) / 400;
  const unsigned day_of_year = kDaysBeforeMonth[month - 1] + (month > 2 && leap ? 1 : 0) + day - 1;
  // 28 December 1800 is 657798 days after 1 January of year 0.
  serial = static_cast<std::int32_t>(days_before_year + day_of_year) - 657798;
  return true;
}

namespace {

constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();

std::int32_t InRange(std::string_view what, std::string_view text, std::int64_t serial) {
  if (serial < kLow || serial > kHigh) {
    throw UsageError(Quoted(what, text) + " is out of range: it has no 32-bit day number");
  }
  return static_cast<std::int32_t>(serial);
}

// [+-]digits[.digits], a sheet's serial and a time of day: the day is its
// whole part, floored. Nullopt for text of another shape.
std::optional<std::int32_t> ReadSheetSerial(std::string_view what, std::string_view text) {
  const std::size_t point = std::min(text.find('.'), text.size());
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = text.substr(std::min(point + 1, text.size()));
  if (!IsWholeText(whole) || (point < text.size() && !AllDigits(fraction))) return std::nullopt;
  // -1.5 is noon of the day before -1.
  const bool before = whole[0] == '-' && fraction.find_first_not_of('0') != std::string_view::npos;
  const auto day = ReadWhole(whole, kLow - kSheetSerialZero + before, kHigh - kSheetSerialZero);
  if (!day) {
    throw UsageError(Quoted(what, text) + " is out of range: a sheet's serials run from " +
                     std::to_string(kLow - kSheetSerialZero) + " to " +
                     std::to_string(kHigh - kSheetSerialZero));
  }
  return static_cast<std::int32_t>(*day - before + kSheetSerialZero);
}

}  // namespace

std::int32_t ReadDate(std::string_view what, std::string_view text, const DateStyle& style) {
  if (style.input_formatted) {
    return InRange(what, text, ReadDateIn(what, text, style.input_format));
  }
  // The usual YYYY-MM-DD first, in one pass; anything odd takes the full path.
  if (std::int32_t serial; ReadPlainDate(text, serial)) return serial;
  const bool serials_allowed = style.serial;
  if (style.sheet_serial) {
    if (const std::optional<std::int32_t> day = ReadSheetSerial(what, text)) return *day;
  }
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
  const std::size_t word_end = std::min(text.find_first_of("+- "), text.size());
  const std::string_view word = text.substr(0, word_end);
  if (SameWord(word, "today") || SameWord(word, "tomorrow") || SameWord(word, "yesterday")) {
    const int shift = (word[0] | 0x20) == 't' ? (word.size() == 8 ? 1 : 0) : -1;
    serial = TodaySerial() + shift;
    rest = text.substr(word_end);
  } else if (const std::optional<runtime::CivilDay> civil = IsoPrefix(text, used)) {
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
      const std::string_view zone = rest.substr(rest.find_first_of("+-"));
      throw UsageError(Quoted(what, text) + ": the zone " + Quoted("offset", zone) +
                       " is not Z, +HH:MM, +HHMM or +HH (or -) with hours 00 to 23 and minutes "
                       "00 to 59");
    }
  } else if ((rest[0] == '+' || rest[0] == '-') && AllDigits(rest.substr(1)) && rest.size() <= 11) {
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
  return InRange(what, text, serial);
}

// "00" to "99", two characters each: a date prints as five table copies.
constexpr auto kTwoDigits = [] {
  std::array<char, 200> digits{};
  for (int k = 0; k < 100; ++k) {
    digits[2 * k] = static_cast<char>('0' + k / 10);
    digits[2 * k + 1] = static_cast<char>('0' + k % 10);
  }
  return digits;
}();

// Years 0000..9999 print as four digits, others with a sign and at least four.
IsoLine IsoDateLine(std::int64_t serial) {
  const runtime::CivilDay civil = runtime::CivilFromDayNumber(serial);
  IsoLine line;
  char* p = line.chars + sizeof line.chars - 1;
  *p = '\n';
  const auto two = [&p](int value) {
    p -= 2;
    std::memcpy(p, &kTwoDigits[2 * static_cast<unsigned>(value)], 2);
  };
  two(civil.day);
  *--p = '-';
  two(civil.month);
  *--p = '-';
  const bool plain = civil.year >= 0 && civil.year <= 9999;
  if (plain) {
    two(static_cast<int>(civil.year % 100));
    two(static_cast<int>(civil.year / 100));
    line.start = static_cast<std::size_t>(p - line.chars);
    return line;
  }
  std::uint64_t year = civil.year < 0 ? 0 - static_cast<std::uint64_t>(civil.year)
                                      : static_cast<std::uint64_t>(civil.year);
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
  return std::string(line.chars + line.start, line.chars + sizeof line.chars - 1);
}

std::string FormatDate(std::int32_t serial, const DateStyle& style) {
  if (!style.formatted && style.sheet_serial) return std::to_string(serial - kSheetSerialZero);
  if (!style.formatted) return style.serial ? std::to_string(serial) : IsoDate(serial);
  return FormatDateAs(serial, style.format);
}

}  // namespace daykit::host
