// Day numbers by the era method: a 400-year era has 146097 days, and counting
// years from 1 March puts the leap day at the end of each year.
#include "tools/daykit/civil.h"

#include <ctime>

namespace daykit::host {
namespace {

// Days from 1 March of year 0 to 28 December 1800.
constexpr std::int64_t kOriginFromMarch0 = 657738;

// Whole eras added before dividing, so that every date of the stated ranges
// counts from a positive era and the divisions are unsigned, with no floor
// corrections: 2^50 days and 2^40 years lie within these many eras.
constexpr std::uint64_t kEraShift = (std::uint64_t{1} << 50) / 146097 + 1;

}  // namespace

std::int64_t SerialFromCivil(std::int64_t year, int month, int day) {
  const std::uint64_t y =
      static_cast<std::uint64_t>(month <= 2 ? year - 1 : year) + kEraShift * 400;
  const std::uint64_t era = y / 400;
  const auto year_of_era = static_cast<std::uint32_t>(y - era * 400);  // 0..399
  const auto m = static_cast<std::uint32_t>(month);
  const std::uint32_t day_of_year = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + day - 1;
  const std::uint32_t day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return static_cast<std::int64_t>(era * 146097 + day_of_era - kEraShift * 146097) -
         kOriginFromMarch0;
}

// Centuries first, then the year of the century and the day of the year by
// multiplications in place of divisions (Neri and Schneider's method): the
// century count is the one 64-bit division; everything after it is 32-bit.
Civil CivilFromSerial(std::int64_t serial) {
  const std::uint64_t z =
      static_cast<std::uint64_t>(serial + kOriginFromMarch0) + kEraShift * 146097;
  const std::uint64_t n = 4 * z + 3;
  const std::uint64_t century = n / 146097;
  const auto day_of_century = static_cast<std::uint32_t>(n % 146097) / 4;  // 0..36524
  const std::uint64_t p = std::uint64_t{2939745} * (4 * day_of_century + 3);
  const auto year_of_century = static_cast<std::uint32_t>(p >> 32);               // 0..99
  const std::uint32_t day_of_year = static_cast<std::uint32_t>(p) / 2939745 / 4;  // 0 is 1 March
  const std::uint32_t m = 2141 * day_of_year + 197913;
  const bool next_year = day_of_year >= 306;  // January and February
  const auto month = static_cast<int>((m >> 16) - (next_year ? 12 : 0));
  const auto day = static_cast<int>((m & 0xFFFF) / 2141 + 1);
  const std::int64_t centuries =
      static_cast<std::int64_t>(century) - static_cast<std::int64_t>(kEraShift * 4);
  return {centuries * 100 + year_of_century + (next_year ? 1 : 0), month, day};
}

bool IsLeapYear(std::int64_t year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(std::int64_t year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int WeekdayOfSerial(std::int64_t serial) {
  // Serial 0 is a Sunday.
  const std::int64_t r = serial % 7;
  return static_cast<int>(r < 0 ? r + 7 : r);
}

int DayOfYear(const Civil& date) {
  return static_cast<int>(SerialFromCivil(date.year, date.month, date.day) -
                          SerialFromCivil(date.year, 1, 1));
}

std::int64_t TodaySerial() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#if defined(_WIN32)
  const bool converted = localtime_s(&local, &now) == 0;
#else
  const bool converted = localtime_r(&now, &local) != nullptr;
#endif
  if (now == static_cast<std::time_t>(-1) || !converted) {
    return SerialFromCivil(1970, 1, 1);
  }
  return SerialFromCivil(local.tm_year + 1900LL, local.tm_mon + 1, local.tm_mday);
}

}  // namespace daykit::host
