// Dates on the command line: how daykit reads a date argument and prints a
// DateSerial result.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace daykit::host {

// How date results are printed: ISO 8601 by default, a day number with
// --serial, or in the format of --date-format (which wins over --serial).
struct DateStyle {
  bool serial = false;
  bool formatted = false;
  std::string format;
};

// Reads YYYY-MM-DD (a year beyond 0000..9999 as +YYYYY or -YYYY), the word
// "today", and, when serials are allowed, a decimal day number. Throws
// UsageError naming `what` (e.g. "DATE") for anything else, for a day that
// does not exist and for a date outside the int32 day-number range.
std::int32_t ReadDate(std::string_view what, std::string_view text, bool serials_allowed);

// YYYY-MM-DD; years outside 0000..9999 carry a sign and at least four digits.
std::string IsoDate(std::int64_t serial);

std::string FormatDate(std::int32_t serial, const DateStyle& style);

}  // namespace daykit::host
