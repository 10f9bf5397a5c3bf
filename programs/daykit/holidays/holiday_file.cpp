#include "programs/daykit/holidays/holiday_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "programs/daykit/failure.h"
#include "programs/daykit/holidays/ics_holidays.h"
#include "runtime/values/day_number.h"

namespace daykit::host {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The reason `text` is not a YYYY-MM-DD date, or empty when it is one.
std::string IsoReason(std::string_view text, std::int32_t& day) {
  // Quoted's "what 'text'" without a what.
  const std::string shown = Quoted("", text).substr(1);
  const auto digits = [&](std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t k = at; k < at + count; ++k) {
      if (!IsDigit(text[k])) return -1;
      value = value * 10 + (text[k] - '0');
    }
    return value;
  };
  const bool shape = text.size() == 10 && text[4] == '-' && text[7] == '-';
  const int year = shape ? digits(0, 4) : -1, month = shape ? digits(5, 2) : -1,
            day_of_month = shape ? digits(8, 2) : -1;
  if (year < 0 || month < 0 || day_of_month < 0) return shown + " is not a date YYYY-MM-DD";
  if (month < 1 || month > 12 || day_of_month < 1 ||
      day_of_month > runtime::DaysInMonth(year, month))
    return shown + " is not a day of the calendar";
  day = static_cast<std::int32_t>(runtime::DayNumberFromCivil(year, month, day_of_month));
  return {};
}

bool EndsWithIcs(const std::string& path) {
  if (path.size() < 4) return false;
  const std::string tail = path.substr(path.size() - 4);
  return tail[0] == '.' && (tail[1] | 0x20) == 'i' && (tail[2] | 0x20) == 'c' &&
         (tail[3] | 0x20) == 's';
}

bool StartsAsCalendar(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  constexpr std::string_view kBegin = "begin:vcalendar";
  if (text.size() < kBegin.size()) return false;
  for (std::size_t k = 0; k < kBegin.size(); ++k) {
    if ((text[k] | 0x20) != kBegin[k]) return false;
  }
  return true;
}

}  // namespace

std::vector<std::int32_t> ReadIsoHolidays(std::string_view text, const std::string& name) {
  std::vector<std::int32_t> days;
  std::size_t number = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    ++number;
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    const std::size_t hash = line.find('#');
    const bool comment_after_blank =
        hash != std::string_view::npos &&
        (Trimmed(line.substr(0, hash)).empty() || line[hash - 1] == ' ' || line[hash - 1] == '\t');
    if (comment_after_blank) line = line.substr(0, hash);
    line = Trimmed(line);
    if (line.empty()) continue;
    std::int32_t day = 0;
    const std::string reason = IsoReason(line, day);
    if (!reason.empty()) throw UsageError(name + ":" + std::to_string(number) + ": " + reason);
    days.push_back(day);
  }
  return days;
}

HolidayFile ReadHolidayFile(const std::string& path) {
  // A folder opens as a stream that reads as empty.
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored))
    throw UsageError("cannot read holidays " + path + ": " + std::strerror(EISDIR));
  std::ifstream in(path, std::ios::binary);
  if (!in) throw UsageError("cannot read holidays " + path + ": " + std::strerror(errno));
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) throw UsageError("cannot read holidays " + path + ": " + std::strerror(errno));
  const std::string text = content.str();
  HolidayFile file;
  file.name = path;
  if (EndsWithIcs(path) || StartsAsCalendar(text)) {
    file.ics = std::make_shared<const IcsEvents>(text, path);
  } else {
    file.days = ReadIsoHolidays(text, path);
  }
  return file;
}

std::int64_t LastExactDay(const HolidayFile& file) {
  return file.ics ? file.ics->LastExactDay() : std::numeric_limits<std::int64_t>::max();
}

std::vector<std::int32_t> HolidaysBetween(const HolidayFile& file, std::int64_t first,
                                          std::int64_t last) {
  if (!file.ics) return file.days;
  std::vector<std::int32_t> days;
  file.ics->Expand(first, last, days);
  return days;
}

}  // namespace daykit::host
