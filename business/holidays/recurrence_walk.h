// RuleDays::WalkDays, for the sources that walk a daily rule's days in a
// row: every run of days that pass the rule's BY parts, first to last.
#pragma once

#include <cstdint>

#include "business/holidays/recurrence_calendar.h"
#include "business/holidays/recurrence_days.h"
#include "runtime/values/day_number.h"

namespace daykit::business {

template <typename Visit>
void RuleDays::WalkDays(std::int64_t first, std::int64_t last, RuleWork& work, Visit visit) const {
  if (first > last) return;
  work.budget.Spend(last - first + 1);
  const runtime::CivilDay civil = runtime::CivilFromDayNumber(first);
  std::int64_t year = civil.year;
  int month = civil.month, day = civil.day;
  int month_length = runtime::DaysInMonth(year, month),
      year_length = recurrence_calendar::YearLength(year);
  int year_day = static_cast<int>(first - runtime::DayNumberFromCivil(year, 1, 1)) + 1;
  int weekday = recurrence_calendar::MondayIndex(first);
  std::int64_t run = 0;  // the first day of the run of passing days so far, when `in_run`
  bool in_run = false;
  for (std::int64_t d = first;; ++d) {
    const bool passes = Passes(month, day, month_length, year_day, year_length, weekday, 0, 0);
    if (passes && !in_run) run = d;
    if (!passes && in_run) visit(run, d - 1);
    in_run = passes;
    if (d == last) break;
    weekday = weekday == 6 ? 0 : weekday + 1;
    ++year_day;
    if (++day > month_length) {
      day = 1;
      if (++month > 12) {
        month = 1;
        ++year;
        year_day = 1;
        year_length = recurrence_calendar::YearLength(year);
      }
      month_length = runtime::DaysInMonth(year, month);
    }
  }
  if (in_run) visit(run, last);
}

}  // namespace daykit::business
