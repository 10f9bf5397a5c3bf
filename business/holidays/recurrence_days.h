// The days on which a recurrence rule's instances fall, from its DTSTART.
//
// A rule is expanded period by period (the years, months, weeks or days its
// FREQ steps through, INTERVAL apart), each period's days chosen by the BY
// parts as RFC 5545's table says, with BYSETPOS picking among the period's
// instances (days times the times of day). A rule that repeats within a day
// (HOURLY, MINUTELY, SECONDLY) is read as a daily rule whose days carry those
// times, so that each day it touches counts once, whatever its instances.
//
// Time: the Gregorian calendar repeats every 400 years (146097 days, a whole
// number of weeks), so a rule's instances repeat after at most 146097 of its
// periods. A span longer than that cycle is answered from one cycle's pattern,
// and COUNT is counted cycle by cycle: an answer looks at no more periods than
// the span holds or two cycles hold, whichever is fewer, and then at the days
// it gives.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "business/holidays/ics_values.h"
#include "business/holidays/recurrence_rule.h"
#include "business/holidays/work_budget.h"

namespace daykit::business {

class RuleDays;

// What one answer spends and reuses across the rules it expands: its
// budget, and memory that keeps a rule's cycle pattern for the next rule
// with the same one (daily rules that differ only in DTSTART share it).
class RuleWork {
 public:
  explicit RuleWork(WorkBudget& budget);
  ~RuleWork();
  RuleWork(const RuleWork&) = delete;
  RuleWork& operator=(const RuleWork&) = delete;

  WorkBudget& budget;

 private:
  friend class RuleDays;
  struct Space;
  std::unique_ptr<Space> space_;
};

// Where a rule's days go, ascending.
class DayReceiver {
 public:
  virtual void Day(std::int64_t day) = 0;
  virtual void Run(std::int64_t first, std::int64_t last) = 0;  // every day from first to last

 protected:
  ~DayReceiver() = default;
};

class RuleDays {
 public:
  // Throws ValueError for what the rule may not do from this start: BYHOUR,
  // BYMINUTE or BYSECOND with a date, or an INTERVAL of HOURLY, MINUTELY or
  // SECONDLY that does not divide the day.
  RuleDays(const RecurrenceRule& rule, const Stamp& start);

  // Gives every day from `first` to `last` on which an instance falls. DTSTART
  // is the first instance of the set, whether or not the rule gives it, and
  // counts towards COUNT; its day is the event's to add.
  void Give(std::int64_t first, std::int64_t last, RuleWork& work, DayReceiver& receiver) const;

  // The last day at or before `day` on which an instance falls and that is
  // not in `skipped` (ascending); false when there is none.
  bool LastAtOrBefore(std::int64_t day, const std::vector<std::int64_t>& skipped, RuleWork& work,
                      std::int64_t& found) const;

  enum class Kind { kYear, kMonth, kWeek, kDay };
  struct Entry;
  struct Scratch;
  // Days in a row that a cycle's instances fall on, as many on each.
  struct PatternRun {
    std::int64_t offset;  // of the first day, from the cycle's first day
    std::int64_t days;
    std::int64_t per_day;  // instances on each
  };

 private:
  struct Cut;
  struct CountEnd;

  std::int64_t PeriodOf(std::int64_t day) const;
  std::int64_t FirstDayOf(std::int64_t period) const;
  std::int64_t SteppedAtOrAfter(std::int64_t period) const;
  std::int64_t SteppedAtOrBefore(std::int64_t period) const;
  bool Passes(int month, int month_day, int month_length, int year_day, int year_length,
              int weekday, int week, int weeks) const;
  void SelectDays(std::int64_t period, std::vector<std::int64_t>& days) const;
  void Instances(std::int64_t period, Scratch& scratch, RuleWork& work) const;
  std::int64_t TimesIn(const Entry& entry, const Scratch& scratch, std::int32_t low,
                       std::int32_t high) const;
  std::int64_t CountWithin(const Entry& entry, const Scratch& scratch, const Cut& cut) const;
  std::int64_t CountOnDay(std::int64_t day, const Cut& cut, RuleWork& work) const;
  bool StartIsInstance(RuleWork& work) const;
  // The cycle's runs; their total of instances in `total`.
  const std::vector<PatternRun>& Pattern(RuleWork& work, std::int64_t& total) const;
  bool SameWalk(const RuleDays& other) const;
  std::int64_t CycleOrigin() const;
  template <typename Visit>
  void WalkDays(std::int64_t first, std::int64_t last, RuleWork& work, Visit visit) const;
  CountEnd EndOfCount(std::int64_t needed, RuleWork& work) const;
  bool EndFor(std::int64_t needed, RuleWork& work, Stamp& end) const;

  Kind kind_ = Kind::kYear;
  std::int64_t step_ = 1;
  std::int64_t week_anchor_ = 1;  // a day on the week's first day
  Stamp start_;
  std::int64_t first_period_ = 0;
  bool has_until_ = false;
  Stamp until_;
  std::int64_t count_ = 0;
  int week_start_ = 0;

  bool has_months_ = false, has_month_days_ = false, has_year_days_ = false, has_weeks_ = false,
       has_weekdays_ = false, ordinals_in_year_ = false;
  std::uint32_t months_ = 0;                            // bit m for month m
  std::uint64_t month_days_ = 0, month_days_back_ = 0;  // bit d: day d, or day d from the end
  std::vector<bool> year_days_, year_days_back_;        // 367 each
  std::uint64_t weeks_ = 0, weeks_back_ = 0;
  std::uint32_t plain_weekdays_ = 0;  // bit w: every such weekday
  std::vector<WeekdayNumber> ordinal_weekdays_;
  std::vector<int> set_positions_;
  std::vector<std::int32_t> times_;  // the seconds of the day of a day's instances, ascending

  bool walked_ = false;     // a daily rule of INTERVAL=1: its days are walked in a row
  bool every_day_ = false;  // such a rule that keeps every day
  std::int64_t cycle_periods_ = 0;
  std::int64_t cycle_days_ = 0;
};

}  // namespace daykit::business
