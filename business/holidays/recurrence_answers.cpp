// RuleDays' two answers: every day of a span on which an instance falls,
// and the last such day at or before a day, past the days already skipped;
// a span longer than the cycle from the cycle's pattern.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "business/holidays/recurrence_calendar.h"
#include "business/holidays/recurrence_days.h"
#include "business/holidays/recurrence_records.h"
#include "business/holidays/recurrence_walk.h"

namespace daykit::business {

using recurrence_calendar::FloorDiv;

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
