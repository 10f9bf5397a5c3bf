// A rule's 400-year cycle: the pattern of days its instances fall on in one
// cycle, shared by rules of the same days, and the day on which COUNT ends.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "business/holidays/recurrence_calendar.h"
#include "business/holidays/recurrence_days.h"
#include "business/holidays/recurrence_records.h"
#include "business/holidays/recurrence_walk.h"

namespace daykit::business {

using recurrence_calendar::FloorDiv;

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

}  // namespace daykit::business
