// --date-format: a date printed through a format of strftime's shape, done
// here so that every platform gives the same text. Names are English, numbers
// ASCII digits; %s, %z and %Z describe local midnight of the day (TZ).
//
// A directive is %[flags][width][E|O]letter. Flags: - no padding, _ pad with
// blanks, 0 pad with zeros, ^ upper case. The width (at most kMaxDateWidth)
// counts the characters of a field, a year's sign aside. E and O are taken
// and change nothing. Anything else after % is a usage error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace daykit::host {

inline constexpr int kMaxDateWidth = 1000;
inline constexpr std::size_t kMaxDateText = std::size_t{1} << 20;

struct DateDirective {
  char letter;
  std::string_view about;  // for --help: "year, at least four digits (2024)"
  bool read = false;       // --input-format reads it too
};

// Every letter that may follow %, in the order --help lists them.
std::span<const DateDirective> DateDirectives();

// The directive of a letter, or null.
const DateDirective* FindDateDirective(char letter);

// English names: month 1 (January) .. 12, weekday 0 (Sunday) .. 6.
std::string_view MonthName(int month);
std::string_view WeekdayName(int weekday);

// Throws UsageError naming the first directive that is not one of the above
// or whose width is too wide.
void CheckDateFormat(std::string_view format);

// Throws UsageError as CheckDateFormat does, and when the text would be
// longer than kMaxDateText.
std::string FormatDateAs(std::int64_t serial, std::string_view format);

}  // namespace daykit::host
