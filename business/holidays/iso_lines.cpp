/*
 * Reads a text of one date a line into day numbers, in file order and with duplicates kept.
 * ReadIsoLines cuts out each line, removes its comment and blanks, and passes the rest to
 * ReadIsoDate, which returns an empty reason on success. The first reason that is not empty is
 * thrown with its line number, so no partial list is returned.
 */
#include "business/holidays/iso_lines.h"

#include <cstdint>
#include <string>

#include "business/holidays/file_fault.h"
#include "business/holidays/words.h"
#include "runtime/values/day_number.h"
#include "runtime/values/digits.h"

namespace daykit::business {
namespace {

using runtime::IsDigit;

// Counting '\r' as a blank lets Trimmed take off the rest of a CRLF line end.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The day number of [+-]YYYY-MM-DD, or the reason it is none.
std::string ReadIsoDate(std::string_view text, std::int32_t& day) {
  // `sign` is also used as the number 0 or 1 below, to leave the sign out of the digit count.
  const bool sign = !text.empty() && (text[0] == '+' || text[0] == '-');
  std::size_t at = sign ? 1 : 0;
  std::int64_t year = 0;
  // Stops after ten digits: enough to see that a year is longer than the nine allowed, without
  // overflowing on a long run.
  while (at < text.size() && IsDigit(text[at]) && at - sign < 10)
    year = year * 10 + (text[at++] - '0');
  const std::size_t digits = at - sign;
  const int month = runtime::DigitsAt(text, at + 1, 2),
            day_of_month = runtime::DigitsAt(text, at + 4, 2);
  // The six characters after the year are -MM-DD: 2024-01-05 has at = 4 and size 10. The size is
  // tested before text[at] and text[at + 3] are read, so neither lies outside the text.
  const bool shape = digits >= 4 && (digits == 4 || sign) && digits <= 9 && text.size() == at + 6 &&
                     text[at] == '-' && text[at + 3] == '-' && month >= 0 && day_of_month >= 0;
  if (!shape) return Shown(text) + " is not a date YYYY-MM-DD";
  if (text[0] == '-') year = -year;
  if (month < 1 || month > 12 || day_of_month < 1 ||
      day_of_month > runtime::DaysInMonth(year, month)) {
    return Shown(text) + " is not a day of the calendar";
  }
  const std::int64_t number = runtime::DayNumberFromCivil(year, month, day_of_month);
  // Nine-digit years reach beyond 32 bits of days, so the range is checked before the cast.
  if (number < INT32_MIN || number > INT32_MAX) {
    return Shown(text) + " is outside the day numbers (-5877810-06-18 to +5881411-07-08)";
  }
  day = static_cast<std::int32_t>(number);
  return {};
}

}  // namespace

std::vector<std::int32_t> ReadIsoLines(std::string_view text) {
  std::vector<std::int32_t> days;
  std::size_t number = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    ++number;
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    const std::size_t hash = line.find('#');
    // A '#' at the start of the line meets the first test, which keeps line[hash - 1] from being
    // read at -1. In 2024-01-01#x the '#' follows no blank, stays in the line and makes the date
    // fail.
    if (hash != std::string_view::npos &&
        (Trimmed(line.substr(0, hash)).empty() || IsBlank(line[hash - 1]))) {
      line = line.substr(0, hash);
    }
    line = Trimmed(line);
    if (line.empty()) continue;
    std::int32_t day = 0;
    std::string reason = ReadIsoDate(line, day);
    if (!reason.empty()) throw FileFault{number, std::move(reason)};
    days.push_back(day);
  }
  return days;
}

}  // namespace daykit::business
