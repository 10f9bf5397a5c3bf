#include "business/holidays/recurrence_days.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <string>

#include "runtime/values/day_number.h"

namespace daykit::business {

struct RuleDays::Entry {
  std::int64_t day;
  std::uint32_t begin;  // of its seconds in Scratch::seconds, or kAllTimes
  std::uint32_t size;
};

struct RuleDays::Scratch {
  std::vector<std::int64_t> days;
  std::vector<Entry> entries;
  std::vector<std::int32_t> seconds;
  std::vector<std::int64_t> picked;
};

// The instances that count: none before `low`, none after `high`.
struct RuleDays::Cut {
  Stamp low;
  Stamp high;
};

struct RuleDays::CountEnd {
  bool nothing = false;  // COUNT leaves the rule no instance of its own
  bool found = false;    // the COUNT-th instance falls on `day`
  std::int64_t day = 0;
};

struct RuleWork::Space {
  RuleDays::Scratch scratch;
  std::vector<RuleDays::PatternRun> pattern;
  std::int64_t total = 0;
  const RuleDays* owner = nullptr;  // whose pattern it is
};

RuleWork::RuleWork(WorkBudget& budget) : budget(budget), space_(std::make_unique<Space>()) {}
RuleWork::~RuleWork() = default;

namespace {

constexpr std::uint32_t kAllTimes = 0xFFFFFFFF;
constexpr std::int64_t kGregorianCycleDays = 146097;  // 400 years, 20871 weeks

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if (a % b != 0 && (a < 0) != (b < 0)) --q;
  return q;
}

int MondayIndex(std::int64_t day) {
  return (runtime::WeekdayOfDayNumber(day) + 6) % 7;
}

int YearLength(std::int64_t year) {
  return runtime::IsLeapYear(year) ? 366 : 365;
}

// The day of the year (1-based, possibly 0 or less) on which week 1 starts
// when weeks start on `week_start`: week 1 is the first with four days in the year.
int FirstWeekStart(std::int64_t year, int week_start) {
  const int january_first = MondayIndex(runtime::DayNumberFromCivil(year, 1, 1));
  const int into_week = (january_first - week_start + 7) % 7;
  return into_week <= 3 ? 1 - into_week : 8 - into_week;
}

// Week number and weeks in its week-year of the `year_day`-th day of `year`.
void WeekOf(std::int64_t year, int year_day, int week_start, int& week, int& weeks) {
  const int length = YearLength(year);
  const int this_start = FirstWeekStart(year, week_start);
  const int next_start = FirstWeekStart(year + 1, week_start) + length;
  if (year_day < this_start) {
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
  return std::upper_bound(first, last, high) - std::lower_bound(first, last, low);
}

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
      if (!any_day_part) {
        month_days = {civil.day};
        if (months.empty()) months = {civil.month};
      }
      break;
    case Frequency::kMonthly:
      kind_ = Kind::kMonth;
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
      const std::int64_t phase = (start.second / unit) % rule.interval;
      const auto in = [](const std::vector<int>& list, int value) {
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
          const bool picked =
              set_positions_.empty() ||
              std::binary_search(set_positions_.begin(), set_positions_.end(), k + 1) ||
              std::binary_search(set_positions_.begin(), set_positions_.end(), k - size);
          if (picked) times_.push_back(interval[k]);
        }
      }
      std::sort(times_.begin(), times_.end());
      times_.erase(std::unique(times_.begin(), times_.end()), times_.end());
      set_positions_.clear();
      kind_ = Kind::kDay;
      step_ = 1;
      break;
    }
  }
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
  for (const int m : months) months_ |= std::uint32_t{1} << m;
  has_month_days_ = !month_days.empty();
  for (const int d : month_days) {
    if (d > 0) month_days_ |= std::uint64_t{1} << d;
    if (d < 0) month_days_back_ |= std::uint64_t{1} << -d;
  }
  has_year_days_ = !rule.year_days.empty();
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
  ordinals_in_year_ = kind_ == Kind::kYear && !has_months_;

  week_anchor_ = week_start_ + 1;  // day 1, 29 December 1800, is a Monday
  first_period_ = PeriodOf(start.day);
  const std::int64_t cycle = kind_ == Kind::kYear    ? 400
                             : kind_ == Kind::kMonth ? 4800
                             : kind_ == Kind::kWeek  ? kGregorianCycleDays / 7
                                                     : kGregorianCycleDays;
  cycle_periods_ = cycle / std::gcd(step_, cycle);
  const std::int64_t cycle_span = cycle_periods_ * step_;  // periods, a whole number of cycles
  cycle_days_ = kind_ == Kind::kYear    ? cycle_span / 400 * kGregorianCycleDays
                : kind_ == Kind::kMonth ? cycle_span / 4800 * kGregorianCycleDays
                : kind_ == Kind::kWeek  ? cycle_span * 7
                                        : cycle_span;
  walked_ = kind_ == Kind::kDay && step_ == 1;
  every_day_ = walked_ && !has_months_ && !has_month_days_ && !has_year_days_ && !has_weekdays_ &&
               !times_.empty();
}

std::int64_t RuleDays::PeriodOf(std::int64_t day) const {
  switch (kind_) {
    case Kind::kYear:
      return runtime::CivilFromDayNumber(day).year;
    case Kind::kMonth: {
      const runtime::CivilDay civil = runtime::CivilFromDayNumber(day);
      return civil.year * 12 + civil.month - 1;
    }
    case Kind::kWeek:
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
  return first_period_ + (period - first_period_ + step_ - 1) / step_ * step_;
}

std::int64_t RuleDays::SteppedAtOrBefore(std::int64_t period) const {
  return first_period_ + FloorDiv(period - first_period_, step_) * step_;
}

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
  const int from_end =
      ordinals_in_year_ ? (year_length - year_day) / 7 + 1 : (month_length - month_day) / 7 + 1;
  return std::any_of(ordinal_weekdays_.begin(), ordinal_weekdays_.end(),
                     [&](const WeekdayNumber& w) {
                       return w.weekday == weekday &&
                              (w.ordinal > 0 ? w.ordinal == from_start : -w.ordinal == from_end);
                     });
}

void RuleDays::SelectDays(std::int64_t period, std::vector<std::int64_t>& days) const {
  days.clear();
  if (kind_ == Kind::kYear || kind_ == Kind::kMonth) {
    const std::int64_t year = kind_ == Kind::kYear ? period : FloorDiv(period, 12);
    const int only_month = kind_ == Kind::kYear ? 0 : static_cast<int>(period - 12 * year) + 1;
    const std::int64_t january_first = runtime::DayNumberFromCivil(year, 1, 1);
    const int first_weekday = MondayIndex(january_first);
    const int year_length = YearLength(year);
    int before = 0;  // days of the year before the month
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
    const std::int64_t index = position > 0 ? position - 1 : total + position;
    if (index >= 0 && index < total) picked.push_back(index);
  }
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
  if (low == 0 && high == 86400) return entry.size;
  return TimesIn(entry, scratch, low, high);
}

std::int64_t RuleDays::CountOnDay(std::int64_t day, const Cut& cut, RuleWork& work) const {
  const std::int64_t period = PeriodOf(day);
  if (period < first_period_ || (period - first_period_) % step_ != 0) return 0;
  Scratch scratch;
  Instances(period, scratch, work);
  for (const Entry& entry : scratch.entries) {
    if (entry.day == day) return CountWithin(entry, scratch, cut);
  }
  return 0;
}

bool RuleDays::StartIsInstance(RuleWork& work) const {
  return CountOnDay(start_.day, {start_, start_}, work) > 0;
}

template <typename Visit>
void RuleDays::WalkDays(std::int64_t first, std::int64_t last, RuleWork& work, Visit visit) const {
  if (first > last) return;
  work.budget.Spend(last - first + 1);
  const runtime::CivilDay civil = runtime::CivilFromDayNumber(first);
  std::int64_t year = civil.year;
  int month = civil.month, day = civil.day;
  int month_length = runtime::DaysInMonth(year, month), year_length = YearLength(year);
  int year_day = static_cast<int>(first - runtime::DayNumberFromCivil(year, 1, 1)) + 1;
  int weekday = MondayIndex(first);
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
        year_length = YearLength(year);
      }
      month_length = runtime::DaysInMonth(year, month);
    }
  }
  if (in_run) visit(run, last);
}

bool RuleDays::SameWalk(const RuleDays& other) const {
  return walked_ && other.walked_ && has_months_ == other.has_months_ &&
         has_month_days_ == other.has_month_days_ && has_year_days_ == other.has_year_days_ &&
         has_weekdays_ == other.has_weekdays_ && months_ == other.months_ &&
         month_days_ == other.month_days_ && month_days_back_ == other.month_days_back_ &&
         year_days_ == other.year_days_ && year_days_back_ == other.year_days_back_ &&
         plain_weekdays_ == other.plain_weekdays_ && times_.size() == other.times_.size();
}

// A daily rule's cycles start on the calendar's (day numbers that are whole
// cycles), so that rules of the same days share a pattern; the others' on
// the first day of their first period.
std::int64_t RuleDays::CycleOrigin() const {
  return walked_ ? 0 : FirstDayOf(first_period_);
}

const std::vector<RuleDays::PatternRun>& RuleDays::Pattern(RuleWork& work,
                                                           std::int64_t& total) const {
  RuleWork::Space& space = *work.space_;
  if (space.owner == this || (space.owner != nullptr && SameWalk(*space.owner))) {
    space.owner = this;
    total = space.total;
    return space.pattern;
  }
  std::vector<PatternRun>& pattern = space.pattern;
  pattern.clear();
  space.owner = nullptr;
  const std::int64_t day0 = CycleOrigin();
  total = 0;
  const auto add = [&](std::int64_t day, std::int64_t days, std::int64_t per_day) {
    total += days * per_day;
    if (!pattern.empty() && pattern.back().per_day == per_day &&
        pattern.back().offset + pattern.back().days == day - day0) {
      pattern.back().days += days;
    } else {
      pattern.push_back({day - day0, days, per_day});
    }
  };
  if (walked_) {
    const auto per_day = static_cast<std::int64_t>(times_.size());
    if (per_day > 0) {
      WalkDays(day0, day0 + cycle_days_ - 1, work, [&](std::int64_t first, std::int64_t last) {
        add(first, last - first + 1, per_day);
      });
    }
  } else {
    for (std::int64_t n = 0; n < cycle_periods_; ++n) {
      Instances(first_period_ + n * step_, space.scratch, work);
      for (const Entry& entry : space.scratch.entries) {
        if (entry.size > 0) add(entry.day, 1, entry.size);
      }
    }
  }
  space.total = total;
  space.owner = this;
  return pattern;
}

RuleDays::CountEnd RuleDays::EndOfCount(std::int64_t needed, RuleWork& work) const {
  CountEnd end;
  // DTSTART is the first instance, from the rule or not.
  const std::int64_t wanted = count_ - (StartIsInstance(work) ? 0 : 1);
  if (wanted <= 0) {
    end.nothing = true;
    return end;
  }
  const auto per_day = static_cast<std::int64_t>(times_.size());
  const std::int64_t on_start = CountOnDay(start_.day, {start_, {start_.day, 86400, false}}, work);
  if (every_day_) {
    end.found = true;
    end.day =
        wanted <= on_start ? start_.day : start_.day + (wanted - on_start + per_day - 1) / per_day;
    return end;
  }
  // Up to the first whole cycle, counted from DTSTART on.
  std::int64_t counted = 0;
  std::int64_t next_cycle = 0;  // the first day of the first whole cycle after DTSTART
  if (walked_) {
    if (per_day == 0) return end;
    counted = on_start;
    if (counted >= wanted) {
      end.found = true;
      end.day = start_.day;
      return end;
    }
    next_cycle = (FloorDiv(start_.day, cycle_days_) + 1) * cycle_days_;
    const std::int64_t last = std::min(needed, next_cycle - 1);
    bool done = false;
    WalkDays(start_.day + 1, last, work, [&](std::int64_t first, std::int64_t run_last) {
      if (done) return;
      const std::int64_t days = run_last - first + 1;
      if (counted + days * per_day >= wanted) {
        end.found = true;
        end.day = first + (wanted - counted + per_day - 1) / per_day - 1;
        done = true;
      }
      counted += days * per_day;
    });
    if (done || last < next_cycle - 1) return end;
  } else {
    next_cycle = FirstDayOf(first_period_) + cycle_days_;
    const Cut from_start{start_, {INT64_MAX, 86400, false}};
    Scratch scratch;
    for (std::int64_t n = 0; n < cycle_periods_; ++n) {
      const std::int64_t period = first_period_ + n * step_;
      if (FirstDayOf(period) > needed) return end;
      Instances(period, scratch, work);
      for (const Entry& entry : scratch.entries) {
        counted += CountWithin(entry, scratch, from_start);
        if (counted >= wanted) {
          end.found = true;
          end.day = entry.day;
          return end;
        }
      }
    }
  }
  // From there every cycle holds the same instances.
  std::int64_t per_cycle = 0;
  const std::vector<PatternRun>& pattern = Pattern(work, per_cycle);
  if (per_cycle == 0) return end;
  const std::int64_t rest = wanted - counted;
  const std::int64_t cycles = (rest - 1) / per_cycle;  // whole cycles before the one it ends in
  if (cycles > (std::int64_t{1} << 40) / cycle_days_) return end;  // past any day number
  std::int64_t left = rest - cycles * per_cycle;
  for (const PatternRun& run : pattern) {
    if (left <= run.days * run.per_day) {
      end.found = true;
      end.day = next_cycle + cycles * cycle_days_ + run.offset +
                (left + run.per_day - 1) / run.per_day - 1;
      break;
    }
    left -= run.days * run.per_day;
  }
  if (end.found && end.day > needed) end.found = false;
  return end;
}

// The last instance that counts, as far as `needed` shows it; false when the
// rule has no instance of its own.
bool RuleDays::EndFor(std::int64_t needed, RuleWork& work, Stamp& end) const {
  end = {std::numeric_limits<std::int64_t>::max(), 86400, false};
  if (has_until_) end = until_;
  if (count_ == 0) return true;
  const CountEnd counted = EndOfCount(needed, work);
  if (counted.nothing) return false;
  if (counted.found && counted.day < end.day) end = {counted.day, 86400, false};
  return true;
}

void RuleDays::Give(std::int64_t first, std::int64_t last, RuleWork& work,
                    DayReceiver& receiver) const {
  Stamp end;
  if (!EndFor(last, work, end)) return;
  const Cut cut{start_, end};
  std::int64_t low = std::max(first, start_.day);
  std::int64_t high = std::min(last, end.day);
  // DTSTART's day and the end's day may lose their instances to the times.
  if (low == start_.day && low <= high && CountOnDay(low, cut, work) == 0) ++low;
  if (high == end.day && low <= high && CountOnDay(high, cut, work) == 0) --high;
  if (low > high) return;
  const auto give = [&](std::int64_t a, std::int64_t b) {
    work.budget.Spend(1);
    if (a == b) {
      receiver.Day(a);
    } else {
      receiver.Run(a, b);
    }
  };
  if (every_day_) {
    give(low, high);
    return;
  }
  const std::int64_t from = SteppedAtOrAfter(PeriodOf(low));
  const std::int64_t to = PeriodOf(high);
  if (from > to) return;
  if ((to - from) / step_ < cycle_periods_) {
    if (walked_) {
      if (!times_.empty()) WalkDays(low, high, work, give);
      return;
    }
    Scratch scratch;
    for (std::int64_t period = from; period <= to; period += step_) {
      Instances(period, scratch, work);
      for (const Entry& entry : scratch.entries) {
        if (entry.day >= low && entry.day <= high && entry.size > 0) give(entry.day, entry.day);
      }
    }
    return;
  }
  // A span longer than the cycle: the cycle's days, again and again.
  std::int64_t total = 0;
  const std::vector<PatternRun>& pattern = Pattern(work, total);
  if (total == 0) return;
  const std::int64_t day0 = CycleOrigin();
  // A rule's days are distinct: more in the whole cycles of the span than an
  // answer gives is too many, before any is given.
  std::int64_t days_per_cycle = 0;
  for (const PatternRun& run : pattern) days_per_cycle += run.days;
  const std::int64_t whole_cycles = (high - low + 1) / cycle_days_ - 1;
  if (whole_cycles > 0 && days_per_cycle > work.budget.most_days / whole_cycles)
    throw SpanTooLong{};
  for (std::int64_t cycle = FloorDiv(low - day0, cycle_days_); day0 + cycle * cycle_days_ <= high;
       ++cycle) {
    const std::int64_t base = day0 + cycle * cycle_days_;
    auto at = std::lower_bound(pattern.begin(), pattern.end(), low - base,
                               [](const PatternRun& run, std::int64_t offset) {
                                 return run.offset + run.days - 1 < offset;
                               });
    for (; at != pattern.end() && base + at->offset <= high; ++at) {
      give(std::max(low, base + at->offset), std::min(high, base + at->offset + at->days - 1));
    }
  }
}

bool RuleDays::LastAtOrBefore(std::int64_t day, const std::vector<std::int64_t>& skipped,
                              RuleWork& work, std::int64_t& found) const {
  Stamp end;
  if (!EndFor(day, work, end)) return false;
  const Cut cut{start_, end};
  std::int64_t top = std::min(day, end.day);
  std::int64_t bottom = start_.day;
  if (top < bottom) return false;
  if (top == end.day && CountOnDay(top, cut, work) == 0) --top;
  if (CountOnDay(bottom, cut, work) == 0) ++bottom;
  // The last day of [a, b] not skipped, walking down past the skipped ones.
  const auto last_kept = [&](std::int64_t a, std::int64_t b) {
    for (std::int64_t d = std::min(b, top); d >= std::max(a, bottom); --d) {
      work.budget.Spend(1);
      if (!std::binary_search(skipped.begin(), skipped.end(), d)) {
        found = d;
        return true;
      }
    }
    return false;
  };
  if (top < bottom) return false;
  if (every_day_) return last_kept(bottom, top);
  // Back a cycle's worth of periods (walked rules: days, a year at a time),
  // then cycle by cycle over the pattern.
  std::int64_t below = top + 1;  // the days from here on were looked at
  if (walked_) {
    if (times_.empty()) return false;
    while (below > bottom && top + 1 - below < cycle_days_) {
      const std::int64_t a = std::max(bottom, below - 366);
      std::vector<std::pair<std::int64_t, std::int64_t>> runs;
      WalkDays(a, below - 1, work,
               [&](std::int64_t f, std::int64_t l) { runs.emplace_back(f, l); });
      for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        if (last_kept(run->first, run->second)) return true;
      }
      below = a;
    }
  } else {
    Scratch scratch;
    std::int64_t period = SteppedAtOrBefore(PeriodOf(top));
    for (std::int64_t n = 0; n < cycle_periods_ && period >= first_period_; ++n, period -= step_) {
      Instances(period, scratch, work);
      for (auto entry = scratch.entries.rbegin(); entry != scratch.entries.rend(); ++entry) {
        if (entry->size > 0 && entry->day <= top && last_kept(entry->day, entry->day)) return true;
      }
      below = FirstDayOf(period);
    }
  }
  if (below <= bottom) return false;
  std::int64_t total = 0;
  const std::vector<PatternRun>& pattern = Pattern(work, total);
  if (total == 0) return false;
  const std::int64_t day0 = CycleOrigin();
  for (std::int64_t cycle = FloorDiv(below - 1 - day0, cycle_days_);; --cycle) {
    const std::int64_t base = day0 + cycle * cycle_days_;
    for (auto run = pattern.rbegin(); run != pattern.rend(); ++run) {
      const std::int64_t a = base + run->offset, b = std::min(below - 1, a + run->days - 1);
      if (a > b) continue;
      if (b < bottom) return false;
      if (last_kept(a, b)) return true;
    }
  }
  return false;
}

}  // namespace daykit::business
