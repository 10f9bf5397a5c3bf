/*
 * Turns a parsed rule and its DTSTART into the form RuleDays' other methods read: a kind of period
 * with a step, bit masks for the BY parts, the seconds of the day and the length of the repeating
 * cycle. The constructor first takes what the rule leaves out from DTSTART, then settles the times
 * of day, then builds the masks, and last derives the first period and the cycle, which need the
 * kind and the week anchor already set. Rules that repeat within a day leave it as daily ones, so
 * later code has four kinds of period to handle.
 */
#include "business/holidays/recurrence_days.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "business/holidays/recurrence_calendar.h"
#include "business/holidays/recurrence_records.h"
#include "runtime/values/day_number.h"

namespace daykit::business {

RuleWork::RuleWork(WorkBudget& budget) : budget(budget), space_(std::make_unique<Space>()) {}
// Defined where Space is a complete type, which unique_ptr needs in order to delete it.
RuleWork::~RuleWork() = default;

using recurrence_calendar::MondayIndex;

namespace {

constexpr std::int64_t kGregorianCycleDays = 146097;  // 400 years, 20871 weeks

std::vector<int> OrDefault(const std::vector<int>& given, int fallback) {
  return given.empty() ? std::vector<int>{fallback} : given;
}

}  // namespace

RuleDays::RuleDays(const RecurrenceRule& rule, const Stamp& start)
    : step_(rule.interval),
      start_(start),
      has_until_(rule.has_until),
      until_(rule.until),
      count_(rule.count),
      week_start_(rule.week_start) {
  const bool by_time = !rule.hours.empty() || !rule.minutes.empty() || !rule.seconds.empty();
  if (by_time && start.is_date) {
    throw ValueError{"BYHOUR, BYMINUTE and BYSECOND need a DTSTART with a time of day, not a date"};
  }
  const runtime::CivilDay civil = runtime::CivilFromDayNumber(start.day);
  const int hour = start.second / 3600, minute = start.second / 60 % 60, second = start.second % 60;
  std::vector<int> month_days = rule.month_days, months = rule.months;
  std::vector<WeekdayNumber> weekdays = rule.weekdays;
  set_positions_ = rule.set_positions;
  const bool any_day_part = !rule.week_numbers.empty() || !rule.year_days.empty() ||
                            !rule.month_days.empty() || !rule.weekdays.empty();

  switch (rule.frequency) {
    case Frequency::kYearly:
      kind_ = Kind::kYear;
      // A rule without any day part repeats DTSTART's day: from 15 March it gives each 15 March,
      // and with BYMONTH=6 each 15 June, because only a missing month is filled in.
      if (!any_day_part) {
        month_days = {civil.day};
        if (months.empty()) months = {civil.month};
      }
      break;
    case Frequency::kMonthly:
      kind_ = Kind::kMonth;
      // A month without DTSTART's day gets no instance: from the 31st, April is skipped, not moved
      // to the 30th.
      if (rule.month_days.empty() && rule.weekdays.empty()) month_days = {civil.day};
      break;
    case Frequency::kWeekly:
      kind_ = Kind::kWeek;
      if (weekdays.empty()) weekdays = {{0, MondayIndex(start.day)}};
      break;
    case Frequency::kDaily:
      kind_ = Kind::kDay;
      break;
    case Frequency::kHourly:
    case Frequency::kMinutely:
    case Frequency::kSecondly: {
      // A daily rule whose days carry the times the grid of instants hits.
      const int unit = rule.frequency == Frequency::kHourly     ? 3600
                       : rule.frequency == Frequency::kMinutely ? 60
                                                                : 1;
      const std::int64_t per_day = 86400 / unit;
      if (per_day % rule.interval != 0) {
        throw ValueError{"INTERVAL=" + std::to_string(rule.interval) +
                         " does not divide the day: a rule that repeats within a day steps by "
                         "a divisor of 24 hours, 1440 minutes or 86400 seconds"};
      }
      // Because the interval divides the day, the grid hits the same times on each day and only
      // its offset comes from DTSTART. Every 6 hours from 14:30 has phase 14 % 6 = 2, so the hours
      // are 2, 8, 14 and 20, each at minute 30.
      const std::int64_t phase = (start.second / unit) % rule.interval;
      const auto in = [](const std::vector<int>& list, int value) {
        // An absent list allows any value; a given one has to be ascending for the binary search.
        return list.empty() || std::binary_search(list.begin(), list.end(), value);
      };
      for (std::int64_t u = phase; u < per_day; u += rule.interval) {
        const int at = static_cast<int>(u * unit);
        if (!in(rule.hours, at / 3600)) continue;
        // The instances of one interval: an hour's minutes and seconds, a
        // minute's seconds, or the second itself.
        std::vector<std::int32_t> interval;
        if (unit == 3600) {
          for (const int m : OrDefault(rule.minutes, minute)) {
            for (const int s : OrDefault(rule.seconds, second)) interval.push_back(at + m * 60 + s);
          }
        } else if (unit == 60) {
          if (!in(rule.minutes, at / 60 % 60)) continue;
          for (const int s : OrDefault(rule.seconds, second)) interval.push_back(at + s);
        } else {
          if (!in(rule.minutes, at / 60 % 60) || !in(rule.seconds, at % 60)) continue;
          interval.push_back(at);
        }
        const auto size = static_cast<int>(interval.size());
        for (int k = 0; k < size; ++k) {
          // BYSETPOS picks within one interval here, from the front as k + 1 and from the back as
          // k - size: of four instances the last is both 4 and -1.
          const bool picked =
              set_positions_.empty() ||
              std::binary_search(set_positions_.begin(), set_positions_.end(), k + 1) ||
              std::binary_search(set_positions_.begin(), set_positions_.end(), k - size);
          if (picked) times_.push_back(interval[k]);
        }
      }
      std::sort(times_.begin(), times_.end());
      times_.erase(std::unique(times_.begin(), times_.end()), times_.end());
      // The positions are already applied; left in place, Instances would apply them again to the
      // whole day.
      set_positions_.clear();
      kind_ = Kind::kDay;
      step_ = 1;
      break;
    }
  }
  // Tests the frequency too, because a rule that repeats within a day may rightly have ended with
  // no times; the comparison relies on the order of Frequency's enumerators.
  if (times_.empty() && rule.frequency >= Frequency::kDaily) {
    for (const int h : OrDefault(rule.hours, hour)) {
      for (const int m : OrDefault(rule.minutes, minute)) {
        for (const int s : OrDefault(rule.seconds, second)) times_.push_back(h * 3600 + m * 60 + s);
      }
    }
    std::sort(times_.begin(), times_.end());
    // A daily period is one day: BYSETPOS picks among its times.
    if (kind_ == Kind::kDay && !set_positions_.empty()) {
      std::vector<std::int32_t> picked;
      const auto size = static_cast<int>(times_.size());
      for (int k = 0; k < size; ++k) {
        if (std::binary_search(set_positions_.begin(), set_positions_.end(), k + 1) ||
            std::binary_search(set_positions_.begin(), set_positions_.end(), k - size)) {
          picked.push_back(times_[k]);
        }
      }
      times_ = std::move(picked);
      set_positions_.clear();
    }
  }

  has_months_ = !months.empty();
  // Each mask uses the value itself as the bit number, with negative values stored by their
  // distance from the end, so -1 sets bit 1 of the "back" mask.
  for (const int m : months) months_ |= std::uint32_t{1} << m;
  has_month_days_ = !month_days.empty();
  for (const int d : month_days) {
    if (d > 0) month_days_ |= std::uint64_t{1} << d;
    if (d < 0) month_days_back_ |= std::uint64_t{1} << -d;
  }
  has_year_days_ = !rule.year_days.empty();
  // Sized so that day 366 is a valid index; Passes looks up 1 to 366.
  year_days_.assign(367, false);
  year_days_back_.assign(367, false);
  for (const int d : rule.year_days) (d > 0 ? year_days_ : year_days_back_)[d > 0 ? d : -d] = true;
  has_weeks_ = !rule.week_numbers.empty();
  for (const int w : rule.week_numbers) {
    if (w > 0) weeks_ |= std::uint64_t{1} << w;
    if (w < 0) weeks_back_ |= std::uint64_t{1} << -w;
  }
  has_weekdays_ = !weekdays.empty();
  for (const WeekdayNumber& w : weekdays) {
    if (w.ordinal == 0) {
      plain_weekdays_ |= std::uint32_t{1} << w.weekday;
    } else {
      ordinal_weekdays_.push_back(w);
    }
  }
  // Decides whether an ordinal such as the second Monday counts within the year or, once months
  // are named, within the month.
  ordinals_in_year_ = kind_ == Kind::kYear && !has_months_;

  week_anchor_ = week_start_ + 1;  // day 1, 29 December 1800, is a Monday
  first_period_ = PeriodOf(start.day);
  const std::int64_t cycle = kind_ == Kind::kYear    ? 400
                             : kind_ == Kind::kMonth ? 4800
                             : kind_ == Kind::kWeek  ? kGregorianCycleDays / 7
                                                     : kGregorianCycleDays;
  // The pattern repeats once the steps fill whole 400-year cycles, at the least common multiple of
  // step and cycle. Yearly with INTERVAL=3 takes 400 periods spanning 1200 years, so cycle_days_
  // is 3 * 146097 = 438291.
  cycle_periods_ = cycle / std::gcd(step_, cycle);
  const std::int64_t cycle_span = cycle_periods_ * step_;  // periods, a whole number of cycles
  cycle_days_ = kind_ == Kind::kYear    ? cycle_span / 400 * kGregorianCycleDays
                : kind_ == Kind::kMonth ? cycle_span / 4800 * kGregorianCycleDays
                : kind_ == Kind::kWeek  ? cycle_span * 7
                                        : cycle_span;
  walked_ = kind_ == Kind::kDay && step_ == 1;
  // Requiring a time of day matters beyond the name: EndOfCount divides by the number of times for
  // such a rule.
  every_day_ = walked_ && !has_months_ && !has_month_days_ && !has_year_days_ && !has_weekdays_ &&
               !times_.empty();
}

}  // namespace daykit::business
