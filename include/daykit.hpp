// daykit.hpp - C++ conveniences over the C boundary in daykit.h. Header-only.
//
// Every entry point has a wrapper here, in namespace daykit: dates go in and
// out as std::chrono::sys_days (a year_month_day converts implicitly), text
// results come back as std::string of their full width, trailing blanks
// included, and day numbers convert to and from sys_days:
//
//     #include <daykit.hpp>
//     using namespace std::chrono;
//
//     constexpr sys_days friday = 2024y / January / 5;
//     std::string text = daykit::DateText(friday);                    // "5-Jan-2024 "
//     sys_days monday = daykit::BusinessDay(friday, 1);               // 2024-01-08
//     int left = daykit::DaysLeftInYear(friday);                      // 362
//     DateSerial serial = *daykit::ToSerial(friday);                  // 81457
//
// Dates print and read as ISO 8601 texts, which GCC 12's <chrono> cannot
// format, and a text result's trailing blanks come off with Trimmed:
//
//     std::string iso = daykit::IsoText(monday);                      // "2024-01-08"
//     std::optional<sys_days> day = daykit::ParseIso("2024-02-29");   // 2024y / February / 29
//     std::string name = daykit::Trimmed(daykit::DayName(friday));    // "Friday"
//
// A day outside the int32_t range of serials (about 5.8 million years either
// side of 1800) throws std::out_of_range before any entry point is called, as
// IsoText does for a day outside <chrono>'s years -32767 to 32767; nothing
// else here throws but std::bad_alloc.
//
// The wrappers call the names of the edition the header declares: the
// ConvHours edition's, or the CONVHOURS edition's where DAYKIT_EDITION_16 is
// defined (the DayKit::daykit16 target and the daykit16 pkg-config file define
// it), so link the edition you compile for. On Windows, DateText and TodayText need
// DAYKIT_DECLARE_CADATE (see daykit.h).
#ifndef DAYKIT_HPP
#define DAYKIT_HPP

// One line instead of a page of errors from <chrono> (MSVC keeps __cplusplus
// at 199711L unless asked, and reports the standard in _MSVC_LANG).
#if (defined(_MSVC_LANG) ? _MSVC_LANG : __cplusplus) < 202002L
#error "daykit.hpp needs C++20: compile with -std=c++20, or link DayKit::cpp in CMake"
#else

#include <chrono>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "daykit.h"

namespace daykit {

// The day of serial 0: 28 December 1800.
inline constexpr std::chrono::sys_days kSerialEpoch{std::chrono::year{1800} /
                                                    std::chrono::December / 28};

// Every int32_t serial must fit in std::chrono::days after the shift to 1970
// (libstdc++ counts days in 64 bits; the standard asks only for 25).
static_assert(std::numeric_limits<std::chrono::days::rep>::digits > 32,
              "daykit.hpp needs std::chrono::days wider than 32 bits");

// The civil day of any serial.
constexpr std::chrono::sys_days ToSysDays(DaykitDateSerial serial) noexcept {
  return kSerialEpoch + std::chrono::days{serial};
}

// The serial of a day, or nothing when the day lies outside the int32_t range
// of serials (about 5.8 million years either side of 1800).
constexpr std::optional<DaykitDateSerial> ToSerial(std::chrono::sys_days day) noexcept {
  const auto offset = (day - kSerialEpoch).count();
  // Parenthesised against the min and max macros of <windows.h>.
  if (offset < (std::numeric_limits<DaykitDateSerial>::min)() ||
      offset > (std::numeric_limits<DaykitDateSerial>::max)()) {
    return std::nullopt;
  }
  return static_cast<DaykitDateSerial>(offset);
}

// The serial of a day for an entry point; throws std::out_of_range outside
// the serials' range.
inline DaykitDateSerial SerialOf(std::chrono::sys_days day) {
  const std::optional<DaykitDateSerial> serial = ToSerial(day);
  if (!serial) throw std::out_of_range("daykit: the day has no DateSerial");
  return *serial;
}

// The characters of a text result, up to its NUL (at most 11), blanks kept.
inline std::string ToString(const DaykitText& text) {
  return std::string(text.text, strnlen(text.text, sizeof text.text));
}

// A blank-padded text without its trailing blanks ("Friday   " -> "Friday"):
// a view into `text`, or for a temporary string (the result of a wrapper
// below) that string itself, shortened, so that nothing is left dangling.
constexpr std::string_view Trimmed(std::string_view text) noexcept {
  const std::size_t end = text.find_last_not_of(' ');
  return text.substr(0, end == std::string_view::npos ? 0 : end + 1);
}
template <std::same_as<std::string> Text>  // an rvalue std::string only
std::string Trimmed(Text&& text) {
  text.resize(Trimmed(std::string_view(text)).size());
  return std::move(text);
}

// A day as ISO 8601 writes it: "2024-01-05"; a year before 0 or after 9999
// with its sign and at least four digits ("-0001-12-31", "+10000-01-01").
// Throws std::out_of_range outside <chrono>'s years -32767 to 32767.
inline std::string IsoText(std::chrono::sys_days day) {
  using namespace std::chrono;
  // Parenthesised against the min and max macros of <windows.h>.
  constexpr sys_days kFirst{(year::min)() / January / 1}, kLast{(year::max)() / December / 31};
  if (day < kFirst || day > kLast) throw std::out_of_range("daykit: the day has no ISO year");
  const year_month_day ymd{day};
  const int y = static_cast<int>(ymd.year());
  const unsigned magnitude = static_cast<unsigned>(y < 0 ? -y : y);
  std::string text = y < 0 ? "-" : y > 9999 ? "+" : "";
  const std::string digits = std::to_string(magnitude);
  text.append(digits.size() < 4 ? 4 - digits.size() : 0, '0').append(digits);
  for (const unsigned field : {unsigned{ymd.month()}, unsigned{ymd.day()}}) {
    text += '-';
    text += static_cast<char>('0' + field / 10);
    text += static_cast<char>('0' + field % 10);
  }
  return text;
}

// The day of an ISO 8601 date as IsoText writes it: YYYY-MM-DD, or a sign
// and four or five digits of year. Nothing for any other text (blanks, a time
// of day, a day the month lacks such as 2023-02-29).
constexpr std::optional<std::chrono::sys_days> ParseIso(std::string_view text) noexcept {
  using namespace std::chrono;
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const bool signed_year = !text.empty() && (text[0] == '+' || text[0] == '-');
  const std::size_t year_digits = text.size() - 6 - (signed_year ? 1 : 0);
  if (text.size() < 10 || year_digits < 4 || year_digits > 5 || (year_digits > 4 && !signed_year))
    return std::nullopt;
  const std::string_view rest = text.substr(text.size() - 6);
  if (rest[0] != '-' || rest[3] != '-') return std::nullopt;
  int number = 0;
  for (const char c : text.substr(signed_year ? 1 : 0, year_digits)) {
    if (!digit(c)) return std::nullopt;
    number = number * 10 + (c - '0');
  }
  if (!digit(rest[1]) || !digit(rest[2]) || !digit(rest[4]) || !digit(rest[5])) return std::nullopt;
  const int y = signed_year && text[0] == '-' ? -number : number;
  if (y < static_cast<int>((year::min)()) || y > static_cast<int>((year::max)()))
    return std::nullopt;
  const year_month_day ymd{year{y},
                           month{static_cast<unsigned>((rest[1] - '0') * 10 + rest[2] - '0')},
                           day{static_cast<unsigned>((rest[4] - '0') * 10 + rest[5] - '0')}};
  if (!ymd.ok()) return std::nullopt;
  return sys_days{ymd};
}

// ConvHours: a clock time HHMM to hours and hundredths written the same way
// (1030 -> 1050, 845 -> 875).
inline std::int32_t ClockToHours(std::int32_t hhmm) noexcept {
  return ::DAYKIT_NAME(ConvHours, CONVHOURS)(hhmm);
}

// DOW: "Sun" .. "Sat" when abbreviate is set, else "Sunday   " .. "Saturday ".
inline std::string DayName(DaykitDateSerial date, bool abbreviate = false) {
  return ToString(::DOW(date, "", abbreviate ? 1 : 0));
}
inline std::string DayName(std::chrono::sys_days date, bool abbreviate = false) {
  return DayName(SerialOf(date), abbreviate);
}

// RDATE: low <= date <= high; false for every date when low > high.
inline bool InRange(std::chrono::sys_days date, std::chrono::sys_days low,
                    std::chrono::sys_days high) {
  return ::RDATE(SerialOf(date), SerialOf(low), SerialOf(high)) != 0;
}

// MOY: "Jan" .. "Dec" when abbreviate is set, else the nine-character name.
inline std::string MonthName(DaykitDateSerial date, bool abbreviate = false) {
  return ToString(::MOY(date, "", abbreviate ? 1 : 0));
}
inline std::string MonthName(std::chrono::sys_days date, bool abbreviate = false) {
  return MonthName(SerialOf(date), abbreviate);
}

#if defined(DAYKIT_HAS_CADATE_PROTOTYPE)  // on Windows, with DAYKIT_DECLARE_CADATE
// CADATE: "5-Jan-2024 ", always eleven characters.
inline std::string DateText(DaykitDateSerial date) {
  return ToString(::CADATE(date, 0));
}
inline std::string DateText(std::chrono::sys_days date) {
  return DateText(SerialOf(date));
}

// CADATE of the current local date.
inline std::string TodayText() {
  return ToString(::CADATE(0, 1));
}
#endif

// SinceBOY: the day of the year, 1 to 366.
inline int DayOfYear(std::chrono::sys_days date) {
  return ::DAYKIT_NAME(SinceBOY, SINCEBOY)(SerialOf(date), 0);
}

// DaysEoy: the days left in the year, the date and 31 December counted.
inline int DaysLeftInYear(std::chrono::sys_days date) {
  return ::DAYKIT_NAME(DaysEoy, DAYSEOY)(SerialOf(date), 0);
}

// QuarterYear: 1 to 4 in the fiscal year that starts on fiscal_start, or
// nothing for a date outside that year.
inline std::optional<int> Quarter(std::chrono::sys_days date, std::chrono::sys_days fiscal_start) {
  const int quarter =
      ::DAYKIT_NAME(QuarterYear, QUARTERYEAR)(SerialOf(date), SerialOf(fiscal_start), 0);
  return quarter >= 1 && quarter <= 4 ? std::optional<int>(quarter) : std::nullopt;
}

// QuarterYear of the calendar year: 1 to 4.
inline int CalendarQuarter(std::chrono::sys_days date) {
  return ::DAYKIT_NAME(QuarterYear, QUARTERYEAR)(SerialOf(date), 0, 1);
}

// DaysBetween: date - other + 1 as a short (wraps beyond 32767 days).
inline int DaysBetween(std::chrono::sys_days date, std::chrono::sys_days other) {
  return ::DAYKIT_NAME(DaysBetween, DAYSBETWEEN)(SerialOf(date), SerialOf(other), 0);
}

// WorkDays: the days from first to last inclusive that are neither Sunday nor
// Monday, as a short; 0 when first > last.
inline int WorkDays(std::chrono::sys_days first, std::chrono::sys_days last) {
  return ::DAYKIT_NAME(WorkDays, WORKDAYS)(SerialOf(first), SerialOf(last), 0);
}

// BDate: date + days, then a Saturday or Sunday moved on to the Monday.
inline std::chrono::sys_days BusinessDay(std::chrono::sys_days date, std::int16_t days) {
  return ToSysDays(::DAYKIT_NAME(BDate, BDATE)(SerialOf(date), days, 0));
}

// BDate with next_day: the business day after date.
inline std::chrono::sys_days NextBusinessDay(std::chrono::sys_days date) {
  return ToSysDays(::DAYKIT_NAME(BDate, BDATE)(SerialOf(date), 0, 1));
}

// CCalendar: the modal month calendar, opened on start (today when start lies
// outside 1801..2099); the day picked, or start without a window.
inline std::chrono::sys_days PickDate(std::chrono::sys_days start) {
  return ToSysDays(::DAYKIT_NAME(CCalendar, CCALENDAR)(SerialOf(start)));
}

// Calculator: the modal pocket calculator; its result, 0.0 without a window.
inline double Calculate() noexcept {
  return ::DAYKIT_NAME(Calculator, CALCULATOR)(0.0);
}

// RoundOff: value to the nearest multiple of unit, halves away from zero.
inline double RoundOff(double value, double unit) noexcept {
  return ::DAYKIT_NAME(RoundOff, ROUNDOFF)(value, unit);
}

}  // namespace daykit

#endif  // C++20
#endif  // DAYKIT_HPP
