// The holidays of one span, gathered from the days and runs of days that
// the events give, in any order and overlapping: a bitmap of the span where
// it is short, merged runs where it is long.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "business/holidays/work_budget.h"

namespace daykit::business {

class SpanDays {
 public:
  // Throws SpanTooLong once more than `most` distinct days are held.
  SpanDays(std::int64_t first, std::int64_t last, std::size_t most, WorkBudget& budget);

  // The days from `first` to `last` that fall in the span.
  void Add(std::int64_t first, std::int64_t last);

  std::size_t Count();
  // Count() days, ascending.
  void CopyTo(std::int32_t* days);

 private:
  void Merge();

  std::int64_t first_, last_;
  std::size_t most_;
  WorkBudget& budget_;
  bool bitmap_;
  std::vector<std::uint64_t> bits_;
  std::size_t set_ = 0;
  std::vector<std::pair<std::int64_t, std::int64_t>> runs_;
  std::size_t merged_ = 0;  // runs_[0, merged_) are sorted and apart
};

}  // namespace daykit::business
