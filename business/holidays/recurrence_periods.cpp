// A rule's periods and the instances each holds: which period a day is in,
// the days the BY parts keep in a period, BYSETPOS among them, and the
// instances of a day that fall within a cut.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "business/holidays/recurrence_calendar.h"
#include "business/holidays/recurrence_days.h"
#include "business/holidays/recurrence_records.h"
#include "runtime/values/day_number.h"

namespace daykit::business {

using recurrence_calendar::FloorDiv;
using recurrence_calendar::MondayIndex;
using recurrence_calendar::YearLength;

namespace {

// The day of the year (1-based, possibly 0 or less) on which week 1 starts
// when weeks start on `week_start`: week 1 is the first with four days in the year.
int FirstWeekStart(std::int64_t year, int week_start) {
  const int january_first = MondayIndex(runtime::DayNumberFromCivil(year, 1, 1));
  const int into_week = (january_first - week_start + 7) % 7;
  // Up to three days into its week, 1 January leaves at least four days of that week in the year,
  // so week 1 has begun by then. With weeks from Monday, a Thursday gives 1 - 3 = -2, which is 29
  // December, and a Friday gives 8 - 4 = 4.
  return into_week <= 3 ? 1 - into_week : 8 - into_week;
}

// Week number and weeks in its week-year of the `year_day`-th day of `year`.
void WeekOf(std::int64_t year, int year_day, int week_start, int& week, int& weeks) {
  const int length = YearLength(year);
  const int this_start = FirstWeekStart(year, week_start);
  // Next year's week 1 in this year's day numbers, to compare with year_day. If a 365-day year is
  // followed by one starting on a Wednesday, weeks from Monday give -1 + 365 = 364, so 30 and 31
  // December are already in week 1.
  const int next_start = FirstWeekStart(year + 1, week_start) + length;
  if (year_day < this_start) {
    // The day falls in the last week of the previous week-year, so its week number equals that
    // year's count of weeks; the start is shifted to a negative day of this year.
    const int previous_start = FirstWeekStart(year - 1, week_start) - YearLength(year - 1);
    weeks = (this_start - previous_start) / 7;
    week = weeks;
  } else if (year_day >= next_start) {
    week = 1;
    weeks = (FirstWeekStart(year + 2, week_start) + YearLength(year + 1) -
             FirstWeekStart(year + 1, week_start)) /
            7;
  } else {
    weeks = (next_start - this_start) / 7;
    week = (year_day - this_start) / 7 + 1;
  }
}

// Days of `times` within [low, high], ascending.
std::int64_t CountBetween(const std::int32_t* first, const std::int32_t* last, std::int32_t low,
                          std::int32_t high) {
  // Counts both ends in; the range has to be ascending.
  return std::upper_bound(first, last, high) - std::lower_bound(first, last, low);
}

}  // namespace

std::int64_t RuleDays::PeriodOf(std::int64_t day) const {
  switch (kind_) {
    case Kind::kYear:
      return runtime::CivilFromDayNumber(day).year;
    case Kind::kMonth: {
      const runtime::CivilDay civil = runtime::CivilFromDayNumber(day);
      // Months run on across years, so stepping needs no carry: March 2024 is 2024 * 12 + 2 =
      // 24290, which FirstDayOf splits back into year and month.
      return civil.year * 12 + civil.month - 1;
    }
    case Kind::kWeek:
      // Floor division keeps days before the anchor in weeks of their own; truncation would put
      // them in week 0 with the days after it.
      return FloorDiv(day - week_anchor_, 7);
    case Kind::kDay:
      break;
  }
  return day;
}

std::int64_t RuleDays::FirstDayOf(std::int64_t period) const {
  switch (kind_) {
    case Kind::kYear:
      return runtime::DayNumberFromCivil(period, 1, 1);
    case Kind::kMonth: {
      const std::int64_t year = FloorDiv(period, 12);
      return runtime::DayNumberFromCivil(year, static_cast<int>(period - 12 * year) + 1, 1);
    }
    case Kind::kWeek:
      return week_anchor_ + 7 * period;
    case Kind::kDay:
      break;
  }
  return period;
}

std::int64_t RuleDays::SteppedAtOrAfter(std::int64_t period) const {
  if (period <= first_period_) return first_period_;
  // Rounds up to the rule's grid: with first period 10 and step 3, period 14 gives 10 + 6 / 3 * 3
  // = 16.
  return first_period_ + (period - first_period_ + step_ - 1) / step_ * step_;
}

std::int64_t RuleDays::SteppedAtOrBefore(std::int64_t period) const {
  // Rounds down, so the same grid gives 13 for period 14. It does not stop at the first period: 9
  // gives 7.
  return first_period_ + FloorDiv(period - first_period_, step_) * step_;
}

// Every BY part given has to hold, while within one part a single match from either end is enough.
// Weekdays count from Monday as 0.
bool RuleDays::Passes(int month, int month_day, int month_length, int year_day, int year_length,
                      int weekday, int week, int weeks) const {
  if (has_months_ && (months_ >> month & 1) == 0) return false;
  if (has_weeks_ && (weeks_ >> week & 1) == 0 && (weeks_back_ >> (weeks - week + 1) & 1) == 0) {
    return false;
  }
  if (has_year_days_ && !year_days_[year_day] && !year_days_back_[year_length - year_day + 1]) {
    return false;
  }
  if (has_month_days_ && (month_days_ >> month_day & 1) == 0 &&
      (month_days_back_ >> (month_length - month_day + 1) & 1) == 0) {
    return false;
  }
  if (!has_weekdays_ || (plain_weekdays_ >> weekday & 1) != 0) return true;
  // The n-th such weekday of the month, or of the year, from either end.
  const int from_start = ordinals_in_year_ ? (year_day - 1) / 7 + 1 : (month_day - 1) / 7 + 1;
  // Counted back from the end: in a month of 31 days, day 25 gives 6 / 7 + 1 = 1, the last such
  // weekday, and day 24 gives 2.
  const int from_end =
      ordinals_in_year_ ? (year_length - year_day) / 7 + 1 : (month_length - month_day) / 7 + 1;
  return std::any_of(ordinal_weekdays_.begin(), ordinal_weekdays_.end(),
                     [&](const WeekdayNumber& w) {
                       return w.weekday == weekday &&
                              (w.ordinal > 0 ? w.ordinal == from_start : -w.ordinal == from_end);
                     });
}

// Fills `days` in ascending order, which BYSETPOS in Instances relies on.
void RuleDays::SelectDays(std::int64_t period, std::vector<std::int64_t>& days) const {
  days.clear();
  if (kind_ == Kind::kYear || kind_ == Kind::kMonth) {
    const std::int64_t year = kind_ == Kind::kYear ? period : FloorDiv(period, 12);
    const int only_month = kind_ == Kind::kYear ? 0 : static_cast<int>(period - 12 * year) + 1;
    const std::int64_t january_first = runtime::DayNumberFromCivil(year, 1, 1);
    const int first_weekday = MondayIndex(january_first);
    const int year_length = YearLength(year);
    int before = 0;  // days of the year before the month
    // Goes through all twelve months even for a monthly period, because `before` needs the lengths
    // of the earlier ones.
    for (int month = 1; month <= 12; ++month) {
      const int length = runtime::DaysInMonth(year, month);
      const bool wanted =
          (only_month == 0 || month == only_month) && (!has_months_ || (months_ >> month & 1) != 0);
      for (int day = 1; wanted && day <= length; ++day) {
        const int year_day = before + day;
        int week = 0, weeks = 0;
        if (has_weeks_) WeekOf(year, year_day, week_start_, week, weeks);
        if (Passes(month, day, length, year_day, year_length, (first_weekday + year_day - 1) % 7,
                   week, weeks)) {
          days.push_back(january_first + year_day - 1);
        }
      }
      before += length;
    }
    return;
  }
  const std::int64_t first = FirstDayOf(period);
  const int length = kind_ == Kind::kWeek ? 7 : 1;
  // A week can straddle two months or years, so each day looks up its own date and lengths.
  for (std::int64_t day = first; day < first + length; ++day) {
    const runtime::CivilDay civil = runtime::CivilFromDayNumber(day);
    const int year_day = static_cast<int>(day - runtime::DayNumberFromCivil(civil.year, 1, 1)) + 1;
    if (Passes(civil.month, civil.day, runtime::DaysInMonth(civil.year, civil.month), year_day,
               YearLength(civil.year), MondayIndex(day), 0, 0)) {
      days.push_back(day);
    }
  }
}

void RuleDays::Instances(std::int64_t period, Scratch& scratch, RuleWork& work) const {
  // Charged before the work and by the period's size, however few days the rule keeps.
  work.budget.Spend(kind_ == Kind::kYear    ? 366
                    : kind_ == Kind::kMonth ? 31
                    : kind_ == Kind::kWeek  ? 7
                                            : 1);
  scratch.entries.clear();
  scratch.seconds.clear();
  SelectDays(period, scratch.days);
  const std::vector<std::int64_t>& days = scratch.days;
  if (set_positions_.empty()) {
    for (const std::int64_t day : days) {
      // Without BYSETPOS each day has all the rule's times, so the entry points to times_ and
      // copies no seconds.
      scratch.entries.push_back({day, kAllTimes, static_cast<std::uint32_t>(times_.size())});
    }
    return;
  }
  // BYSETPOS counts the period's instances: each day's times in turn.
  const auto per_day = static_cast<std::int64_t>(times_.size());
  const std::int64_t total = static_cast<std::int64_t>(days.size()) * per_day;
  std::vector<std::int64_t>& picked = scratch.picked;
  picked.clear();
  for (const int position : set_positions_) {
    // Positions become indexes from 0: with 3 days of 2 times, -1 is 6 - 1 = 5, the second time of
    // the third day. Those outside the period are dropped, and with no times at all nothing is
    // picked, so the divisions by per_day below are never reached.
    const std::int64_t index = position > 0 ? position - 1 : total + position;
    if (index >= 0 && index < total) picked.push_back(index);
  }
  // Positions 1 and -1 can name the same instance, which must count once. The ascending order also
  // keeps a day's picks together, so each day gets one entry.
  std::sort(picked.begin(), picked.end());
  picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
  for (const std::int64_t index : picked) {
    const std::int64_t day = days[static_cast<std::size_t>(index / per_day)];
    if (scratch.entries.empty() || scratch.entries.back().day != day) {
      scratch.entries.push_back({day, static_cast<std::uint32_t>(scratch.seconds.size()), 0});
    }
    scratch.seconds.push_back(times_[static_cast<std::size_t>(index % per_day)]);
    ++scratch.entries.back().size;
  }
}

std::int64_t RuleDays::TimesIn(const Entry& entry, const Scratch& scratch, std::int32_t low,
                               std::int32_t high) const {
  const std::int32_t* first =
      entry.begin == kAllTimes ? times_.data() : scratch.seconds.data() + entry.begin;
  return CountBetween(first, first + entry.size, low, high);
}

std::int64_t RuleDays::CountWithin(const Entry& entry, const Scratch& scratch,
                                   const Cut& cut) const {
  if (entry.day < cut.low.day || entry.day > cut.high.day) return 0;
  const std::int32_t low = entry.day == cut.low.day ? cut.low.second : 0;
  const std::int32_t high = entry.day == cut.high.day ? cut.high.second : 86400;
  // A day strictly inside the cut counts whole, without a search; the bounds' seconds matter just
  // on the cut's first and last days.
  if (low == 0 && high == 86400) return entry.size;
  return TimesIn(entry, scratch, low, high);
}

std::int64_t RuleDays::CountOnDay(std::int64_t day, const Cut& cut, RuleWork& work) const {
  const std::int64_t period = PeriodOf(day);
  // A day before the first period or between two steps has no instances, and no budget is spent on
  // it.
  if (period < first_period_ || (period - first_period_) % step_ != 0) return 0;
  Scratch scratch;
  Instances(period, scratch, work);
  for (const Entry& entry : scratch.entries) {
    if (entry.day == day) return CountWithin(entry, scratch, cut);
  }
  return 0;
}

bool RuleDays::StartIsInstance(RuleWork& work) const {
  // The cut begins and ends at DTSTART, so an instance at another time of that day does not count.
  return CountOnDay(start_.day, {start_, start_}, work) > 0;
}

}  // namespace daykit::business
