// Day of the year, days left in it, day spans, ranges and quarters.
//
// Counts are taken between exact day numbers in 64 bits, so a year or a fiscal
// year that reaches past the ends of int32_t still gives its true count.
#include "dates/dates.h"

namespace daykit::dates {
namespace {

using runtime::DayNumberFromCivil;

DateSerial Dated(DateSerial date, Flag today) {
  return today != 0 ? runtime::TODAY() : date;
}

}  // namespace

std::int32_t SinceBOY(DateSerial date, Flag today) {
  date = Dated(date, today);
  const std::int64_t year_start = DayNumberFromCivil(runtime::YEAR(date), 1, 1);
  return static_cast<std::int32_t>(date - year_start + 1);
}

std::int32_t DaysEoy(DateSerial date, Flag today) {
  date = Dated(date, today);
  const std::int64_t year_end = DayNumberFromCivil(runtime::YEAR(date), 12, 31);
  return static_cast<std::int32_t>(year_end - date + 1);
}

std::int16_t DaysBetween(DateSerial date, DateSerial other, Flag today) {
  const DateSerial second = Dated(other, today);
  const std::int64_t span = static_cast<std::int64_t>(date) - second + 1;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(span));  // modulo 65536
}

std::uint8_t RDATE(DateSerial date, DateSerial low, DateSerial high) {
  return low <= date && date <= high;
}

std::uint8_t QuarterYear(DateSerial date, DateSerial fiscal_start, Flag calendar_year) {
  const bool calendar = calendar_year != 0;
  const runtime::CivilDate s = calendar ? runtime::CivilDate{runtime::YEAR(date), 1, 1}
                                        : runtime::CivilFromSerial(fiscal_start);
  const std::int64_t start = calendar ? DayNumberFromCivil(s.year, 1, 1) : fiscal_start;
  // Bound k is the day of the month of s, k * 3 months on; a day the month
  // lacks runs into the next month without moving the later bounds.
  std::int64_t bound[4];
  for (int k = 0; k < 4; ++k) {
    const int months = s.month - 1 + 3 * (k + 1);
    bound[k] =
        DayNumberFromCivil(static_cast<std::int64_t>(s.year) + months / 12, months % 12 + 1, 1) +
        (s.day - 1);
  }
  const std::int64_t d = date;
  if (d < start || d >= bound[3]) return 99;
  return static_cast<std::uint8_t>(1 + (d >= bound[0]) + (d >= bound[1]) + (d >= bound[2]));
}

}  // namespace daykit::dates
