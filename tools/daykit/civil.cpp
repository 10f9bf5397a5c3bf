// Day numbers by the era method: a 400-year era has 146097 days, and counting
// years from 1 March puts the leap day at the end of each year.
#include "tools/daykit/civil.h"

#include <ctime>

namespace daykit::host {
namespace {

// Days from 1 March of year 0 to 28 December 1800.
constexpr std::int64_t kOriginFromMarch0 = 657738;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  return a / b - (a % b != 0 && (a < 0));
}

}  // namespace

std::int64_t SerialFromCivil(std::int64_t year, int month, int day) {
  const std::int64_t y = month <= 2 ? year - 1 : year;
  const std::int64_t era = FloorDiv(y, 400);
  const std::int64_t year_of_era = y - era * 400;  // 0..399
  const std::int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - kOriginFromMarch0;
}

Civil CivilFromSerial(std::int64_t serial) {
  const std::int64_t z = serial + kOriginFromMarch0;
  const std::int64_t era = FloorDiv(z, 146097);
  const std::int64_t day_of_era = z - era * 146097;  // 0..146096
  const std::int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const std::int64_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);  // 0..365
  const std::int64_t mp = (5 * day_of_year + 2) / 153;                         // 0 is March
  const int day = static_cast<int>(day_of_year - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {year_of_era + era * 400 + (month <= 2 ? 1 : 0), month, day};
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
