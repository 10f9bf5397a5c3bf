// Day of the year, days left in it, day spans, ranges and quarters.
//
// Counts come from a serial's place in its year and month, never from day
// numbers of other dates, so a year or a fiscal year that reaches past the
// ends of int32_t still gives its true count.
#include "dates/dates.h"

namespace daykit::dates {
namespace {

DateSerial Dated(DateSerial date, Flag today) {
  return today != 0 ? runtime::TODAY() : date;
}

}  // namespace

std::int32_t SinceBOY(DateSerial date, Flag today) noexcept {
  return runtime::DayOfYear(Dated(date, today));
}

std::int32_t DaysEoy(DateSerial date, Flag today) noexcept {
  return runtime::DaysToYearEnd(Dated(date, today));
}

std::int16_t DaysBetween(DateSerial date, DateSerial other, Flag today) noexcept {
  const DateSerial second = Dated(other, today);
  const std::int64_t span = static_cast<std::int64_t>(date) - second + 1;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(span));  // modulo 65536
}

std::uint8_t RDATE(DateSerial date, DateSerial low, DateSerial high) noexcept {
  return low <= date && date <= high;
}

std::uint8_t QuarterYear(DateSerial date, DateSerial fiscal_start, Flag calendar_year) noexcept {
  // A calendar year's quarters are those of the month.
  if (calendar_year != 0) return static_cast<std::uint8_t>((runtime::MONTH(date) + 2) / 3);
  // Bound k is the start's day of the month, k * 3 months on: as many days
  // after the start as lie between the first of its month and the first of
  // the month k * 3 later (a day the month lacks runs into the next month
  // without moving the later bounds).
  const runtime::MonthsAhead months = runtime::MonthsAheadOf(fiscal_start);
  const std::int64_t into = static_cast<std::int64_t>(date) - fiscal_start;
  const int quarter =
      1 + (into >= months.DaysTo(3)) + (into >= months.DaysTo(6)) + (into >= months.DaysTo(9));
  const bool inside = into >= 0 && into < months.DaysTo(12);
  return static_cast<std::uint8_t>(inside ? quarter : 99);
}

}  // namespace daykit::dates
