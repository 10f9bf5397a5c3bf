#include "tools/daykit/date_text.h"

#include <cinttypes>
#include <cstdio>
#include <limits>
#include <optional>

#include "tools/daykit/civil.h"
#include "tools/daykit/date_format.h"
#include "tools/daykit/failure.h"
#include "tools/daykit/numbers.h"

namespace daykit::host {
namespace {

constexpr const char* kMonthNames[12] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};

std::string Quoted(std::string_view what, std::string_view text) {
  return std::string(what) + " '" + std::string(text) + "'";
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Splits [+-]YYYY-MM-DD; nullopt when the text does not have that shape.
std::optional<Civil> IsoShape(std::string_view text) {
  std::size_t start = 0;
  const bool signed_year = !text.empty() && (text[0] == '+' || text[0] == '-');
  if (signed_year) start = 1;
  if (text.size() < start + 10) return std::nullopt;
  const std::size_t year_end = text.size() - 6;
  const std::string_view year = text.substr(start, year_end - start);
  const std::string_view month = text.substr(year_end + 1, 2);
  const std::string_view day = text.substr(year_end + 4, 2);
  if (text[year_end] != '-' || text[year_end + 3] != '-') return std::nullopt;
  if (!AllDigits(year) || !AllDigits(month) || !AllDigits(day)) return std::nullopt;
  if (year.size() < 4 || (year.size() > 4 && !signed_year) || year.size() > 9) return std::nullopt;
  const std::int64_t year_value = *ReadWhole(text.substr(0, year_end), -999999999, 999999999);
  return Civil{year_value, static_cast<int>(*ReadWhole(month, 0, 99)),
               static_cast<int>(*ReadWhole(day, 0, 99))};
}

}  // namespace

std::int32_t ReadDate(std::string_view what, std::string_view text, bool serials_allowed) {
  constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
  if (text == "today") return static_cast<std::int32_t>(TodaySerial());
  const bool integer = AllDigits(text.substr(!text.empty() && (text[0] == '+' || text[0] == '-')));
  if (integer) {
    if (!serials_allowed) {
      throw UsageError(
          Quoted(what, text) +
          " is not a date: write YYYY-MM-DD or today, or give --serial for a day number");
    }
    const auto whole = ReadWhole(text, kLow, kHigh);
    if (!whole) {
      throw UsageError(Quoted(what, text) + " is out of range: day numbers run from " +
                       std::to_string(kLow) + " to " + std::to_string(kHigh));
    }
    return static_cast<std::int32_t>(*whole);
  }
  const std::optional<Civil> civil = IsoShape(text);
  if (!civil) {
    throw UsageError(Quoted(what, text) + " is not a date: write YYYY-MM-DD" +
                     (serials_allowed ? ", today or a day number" : " or today"));
  }
  if (civil->month < 1 || civil->month > 12) {
    throw UsageError(Quoted(what, text) + " is not a date: there is no month " +
                     std::to_string(civil->month));
  }
  const int days = DaysInMonth(civil->year, civil->month);
  if (civil->day < 1 || civil->day > days) {
    throw UsageError(Quoted(what, text) + " is not a date: " + kMonthNames[civil->month - 1] + " " +
                     std::to_string(civil->year) + " has " + std::to_string(days) + " days");
  }
  const std::int64_t serial = SerialFromCivil(civil->year, civil->month, civil->day);
  if (serial < kLow || serial > kHigh) {
    throw UsageError(Quoted(what, text) + " is out of range: it has no 32-bit day number");
  }
  return static_cast<std::int32_t>(serial);
}

std::string IsoDate(std::int64_t serial) {
  const Civil civil = CivilFromSerial(serial);
  char buffer[48];
  const char* year_format = civil.year >= 0 && civil.year <= 9999 ? "%04" PRId64 : "%+05" PRId64;
  int n = std::snprintf(buffer, sizeof buffer, year_format, civil.year);
  std::snprintf(buffer + n, sizeof buffer - n, "-%02d-%02d", civil.month, civil.day);
  return buffer;
}

std::string FormatDate(std::int32_t serial, const DateStyle& style) {
  if (!style.formatted) return style.serial ? std::to_string(serial) : IsoDate(serial);
  return FormatDateAs(serial, style.format);
}

}  // namespace daykit::host
