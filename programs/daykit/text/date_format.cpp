/*
 * Prints a day number through a %-format, and checks such a format without needing a date. Both
 * paths parse directives with ReadConversion, so a format that passes the check has no directive
 * that printing refuses. Printing splits the day number into calendar fields and walks the format:
 * ordinary characters are copied, and a directive becomes a Conversion that AppendField turns into
 * padded text. The lookup of local midnight waits until a directive asks for it, and its result is
 * kept in the DateFields that the whole walk shares.
 */
#include "programs/daykit/text/date_format.h"

#include <optional>
#include <utility>

#include "programs/daykit/failure.h"
#include "programs/daykit/text/local_midnight.h"
#include "runtime/values/day_number.h"

namespace daykit::host {
namespace {

// ReadConversion accepts exactly these letters, so a new one needs an entry here and a case in
// AppendField. Entries without a third value leave `read` false.
constexpr DateDirective kDirectives[] = {
    {'Y', "year, at least four digits (2024)", true},
    {'C', "century, two digits (20)", true},
    {'y', "year within its century (24)", true},
    {'G', "year of the ISO week (2024)"},
    {'g', "year of the ISO week within its century (24)"},
    {'m', "month, two digits (01)", true},
    {'B', "month name (January)", true},
    {'b', "month name, three letters (Jan)", true},
    {'h', "the same as %b", true},
    {'d', "day of the month, two digits (08)", true},
    {'e', "day of the month, padded with a blank ( 8)", true},
    {'j', "day of the year, three digits (008)", true},
    {'A', "weekday name (Monday)", true},
    {'a', "weekday name, three letters (Mon)", true},
    {'u', "weekday, 1 Monday .. 7 Sunday", true},
    {'w', "weekday, 0 Sunday .. 6 Saturday", true},
    {'U', "week of the year, weeks from Sunday, 00..53"},
    {'W', "week of the year, weeks from Monday, 00..53"},
    {'V', "ISO week, 01..53"},
    {'F', "%Y-%m-%d", true},
    {'D', "%m/%d/%y", true},
    {'s', "seconds since 1970-01-01 00:00 UTC at local midnight"},
    {'z', "offset of local time from UTC at local midnight (+0100)"},
    {'Z', kZoneNameAbout},
    {'n', "a newline", true},
    {'t', "a tab", true},
    {'%', "a %", true},
};

// Indexed by month - 1. %b and %h take the first three bytes, so a name needs at least three.
constexpr const char* kMonthNames[12] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};
constexpr const char* kWeekdayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};

struct Conversion {
  char pad = 0;  // 0: the field's own; '-' none; '_' blanks; '0' zeros
  // Acts on text fields; AppendNumber ignores it.
  bool upper = false;
  int width = -1;  // -1: the field's own
  char letter = 0;
};

[[noreturn]] void Refuse(std::string_view format, const std::string& why) {
  throw UsageError("FORMAT '" + std::string(format) + "': " + why);
}

// Reads the directive that starts after the % at `at`, moving `at` past it.
Conversion ReadConversion(std::string_view format, std::size_t& at) {
  const std::size_t start = at - 1;
  Conversion conversion;
  // Flags come in any order and number; of several padding flags the last one wins. A leading 0 is
  // taken here as a flag, so %010Y means zero padding and width 10.
  for (; at < format.size(); ++at) {
    const char c = format[at];
    if (c == '^') {
      conversion.upper = true;
    } else if (c == '-' || c == '_' || c == '0') {
      conversion.pad = c;
    } else {
      break;
    }
  }
  std::size_t digits = 0;
  long long width = 0;
  for (; at < format.size() && format[at] >= '0' && format[at] <= '9'; ++at, ++digits) {
    // Stops growing once past the limit, so a long run of digits can't overflow: 99999999 stays at
    // 9999, which is still refused below.
    if (width <= kMaxDateWidth) width = width * 10 + (format[at] - '0');
  }
  // At most one modifier is skipped; a second one is read as the letter and refused.
  if (at < format.size() && (format[at] == 'E' || format[at] == 'O')) ++at;
  if (at == format.size()) Refuse(format, "a % at the end starts no directive (write %% for a %)");
  conversion.letter = format[at++];
  const std::string directive(format.substr(start, at - start));
  if (FindDateDirective(conversion.letter) == nullptr)
    Refuse(format, directive + " is not a directive (daykit --help lists them)");
  if (width > kMaxDateWidth) {
    Refuse(format, directive + " is too wide: widths run up to " + std::to_string(kMaxDateWidth));
  }
  // Without digits the width stays -1, which leaves the field its own width.
  if (digits > 0) conversion.width = static_cast<int>(width);
  return conversion;
}

// Rounds down where / rounds toward zero: -1 / 100 is 0 with remainder -1, so 1 is taken off and
// the result is -1.
std::int64_t FloorDivide(std::int64_t a, std::int64_t b) {
  return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

// Takes the sign of b, so year -1 gives 99 for %y, matching the century -1 from FloorDivide.
std::int64_t FloorModulo(std::int64_t a, std::int64_t b) {
  return a - FloorDivide(a, b) * b;
}

// 0 for 1 January .. 365 for 31 December of a leap year.
int DayOfYear(const runtime::CivilDay& date) {
  // Subtracting day numbers accounts for leap years: 1 March gives 60 in 2024 and 59 in 2023.
  return static_cast<int>(runtime::DayNumberFromCivil(date.year, date.month, date.day) -
                          runtime::DayNumberFromCivil(date.year, 1, 1));
}

// A date's fields, the ones a format needs worked out once.
struct DateFields {
  std::int64_t serial;
  runtime::CivilDay civil;
  int weekday;      // 0 Sunday
  int day_of_year;  // 0 for 1 January
  std::optional<Midnight> midnight;

  // The ISO week's year and number: the week is that of its Thursday.
  std::pair<std::int64_t, int> IsoWeek() const {
    // (weekday + 6) % 7 counts days since Monday, so this is the Thursday of the same Monday-based
    // week. Friday 1 January 2021 goes back one day to 31 December 2020, day 365 of its year, and
    // 365 / 7 + 1 makes it week 53 of 2020.
    const std::int64_t thursday = serial + 3 - (weekday + 6) % 7;
    const runtime::CivilDay civil_thursday = runtime::CivilFromDayNumber(thursday);
    return {civil_thursday.year, DayOfYear(civil_thursday) / 7 + 1};
  }
  // Looks midnight up on first use and keeps it, so formats without %s, %z or %Z do no lookup.
  // This is why the fields are passed by non-const reference.
  const Midnight& AtMidnight() {
    if (!midnight) midnight = LocalMidnight(civil, serial);
    return *midnight;
  }
};

// A number padded to `width` digits; a minus sign goes before the padding.
void AppendNumber(std::string& out, std::int64_t value, const Conversion& conversion, int width,
                  char pad) {
  if (conversion.width >= 0) width = conversion.width;
  // Comes after the explicit width, so the - flag overrides it.
  if (conversion.pad == '-') width = 0;
  if (conversion.pad == '_' || conversion.pad == '0') pad = conversion.pad == '_' ? ' ' : '0';
  const std::string digits = std::to_string(value < 0 ? -value : value);
  // Zeros go after the sign and blanks before it: -5 at width 4 gives -0005 or, with _, three
  // blanks and -5. The sign is not counted in the width.
  if (pad == '0' && value < 0) out += '-';
  if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), pad);
  if (pad != '0' && value < 0) out += '-';
  out += digits;
}

// Pads on the left, with blanks unless the 0 flag is given. Upper-casing changes ASCII letters
// alone, whatever the locale.
void AppendText(std::string& out, std::string text, const Conversion& conversion) {
  if (conversion.upper) {
    for (char& c : text) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  const int width = conversion.pad == '-' ? 0 : conversion.width;
  // The size is cast to int because width may be -1; compared as unsigned, that would be huge and
  // pad every field.
  if (static_cast<int>(text.size()) < width) {
    out.append(width - text.size(), conversion.pad == '0' ? '0' : ' ');
  }
  out += text;
}

// Declared ahead because AppendField calls it for %F and %D. Their inner formats contain neither,
// so the recursion stops after one level.
std::string Format(DateFields& date, std::string_view format);

void AppendField(std::string& out, DateFields& date, const Conversion& conversion) {
  const runtime::CivilDay& civil = date.civil;
  switch (conversion.letter) {
    case 'Y':
      return AppendNumber(out, civil.year, conversion, 4, '0');
    case 'C':
      return AppendNumber(out, FloorDivide(civil.year, 100), conversion, 2, '0');
    case 'y':
      return AppendNumber(out, FloorModulo(civil.year, 100), conversion, 2, '0');
    case 'G':
      return AppendNumber(out, date.IsoWeek().first, conversion, 4, '0');
    case 'g':
      return AppendNumber(out, FloorModulo(date.IsoWeek().first, 100), conversion, 2, '0');
    case 'm':
      return AppendNumber(out, civil.month, conversion, 2, '0');
    case 'd':
      return AppendNumber(out, civil.day, conversion, 2, '0');
    case 'e':
      return AppendNumber(out, civil.day, conversion, 2, ' ');
    case 'j':
      return AppendNumber(out, date.day_of_year + 1, conversion, 3, '0');
    case 'u':
      return AppendNumber(out, (date.weekday + 6) % 7 + 1, conversion, 1, '0');
    case 'w':
      return AppendNumber(out, date.weekday, conversion, 1, '0');
    case 'U':
      // Days before the first Sunday are week 0: Monday 1 January 2024 gives (0 + 7 - 1) / 7 = 0,
      // and Sunday the 7th gives (6 + 7 - 0) / 7 = 1. %W does the same with days since Monday,
      // making that 1 January week 1.
      return AppendNumber(out, (date.day_of_year + 7 - date.weekday) / 7, conversion, 2, '0');
    case 'W':
      return AppendNumber(out, (date.day_of_year + 7 - (date.weekday + 6) % 7) / 7, conversion, 2,
                          '0');
    case 'V':
      return AppendNumber(out, date.IsoWeek().second, conversion, 2, '0');
    case 's':
      return AppendNumber(out, date.AtMidnight().seconds, conversion, 1, '0');
    case 'B':
      return AppendText(out, kMonthNames[civil.month - 1], conversion);
    case 'b':
    case 'h':
      return AppendText(out, std::string(kMonthNames[civil.month - 1], 3), conversion);
    case 'A':
      return AppendText(out, kWeekdayNames[date.weekday], conversion);
    case 'a':
      return AppendText(out, std::string(kWeekdayNames[date.weekday], 3), conversion);
    case 'F':
      // Flags and width apply to the finished date, not its parts: %12F puts two blanks before
      // 2024-01-08.
      return AppendText(out, Format(date, "%Y-%m-%d"), conversion);
    case 'D':
      return AppendText(out, Format(date, "%m/%d/%y"), conversion);
    case 'Z':
      return AppendText(out, date.AtMidnight().zone, conversion);
    case 'z': {
      const long offset = date.AtMidnight().offset;
      // The sign is set aside so that the division and remainder work on a positive count: -12600
      // seconds is 210 minutes, 10330 as a number, and -0330 as text.
      const long minutes = (offset < 0 ? -offset : offset) / 60;
      // "1hhmm", whose leading 1 becomes the sign.
      std::string text = std::to_string(10000 + minutes / 60 * 100 + minutes % 60);
      text[0] = offset < 0 ? '-' : '+';
      return AppendText(out, std::move(text), conversion);
    }
    case 'n':
      return AppendText(out, "\n", conversion);
    case 't':
      return AppendText(out, "\t", conversion);
    default:
      // Reached by %% alone, as the other accepted letters have cases above.
      return AppendText(out, "%", conversion);
  }
}

std::string Format(DateFields& date, std::string_view format) {
  std::string out;
  for (std::size_t at = 0; at < format.size();) {
    const char c = format[at++];
    if (c != '%') {
      out += c;
    } else {
      AppendField(out, date, ReadConversion(format, at));
    }
    // Tested after each character or field, so a format with many wide fields stops soon after
    // passing the limit instead of building the whole text.
    if (out.size() > kMaxDateText) {
      Refuse(format,
             "the date would print as more than " + std::to_string(kMaxDateText) + " characters");
    }
  }
  return out;
}

}  // namespace

std::span<const DateDirective> DateDirectives() {
  return kDirectives;
}

// The pointer is into the static table, so it stays valid and is not the caller's to free.
const DateDirective* FindDateDirective(char letter) {
  for (const DateDirective& directive : kDirectives) {
    if (directive.letter == letter) return &directive;
  }
  return nullptr;
}

// The month is not checked: anything outside 1 to 12 reads past the table.
std::string_view MonthName(int month) {
  return kMonthNames[month - 1];
}

std::string_view WeekdayName(int weekday) {
  return kWeekdayNames[weekday];
}

void CheckDateFormat(std::string_view format) {
  for (std::size_t at = 0; at < format.size();) {
    // ReadConversion moves `at` past the whole directive, so the second % of %% is not taken for a
    // new start. The length limit is not tested here, as it depends on the date.
    if (format[at++] == '%') ReadConversion(format, at);
  }
}

std::string FormatDateAs(std::int64_t serial, std::string_view format) {
  const runtime::CivilDay civil = runtime::CivilFromDayNumber(serial);
  DateFields date{serial, civil, runtime::WeekdayOfDayNumber(serial), DayOfYear(civil),
                  std::nullopt};
  return Format(date, format);
}

}  // namespace daykit::host
