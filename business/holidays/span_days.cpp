/*
 * Collects days clipped to one span and gives them back distinct and ascending. A span below 2^28
 * days sets one bit per day and counts new bits as it goes; a longer one appends runs, which Merge
 * sorts and joins from time to time and again before Count or CopyTo reads them. Both ways charge
 * the shared WorkBudget and throw SpanTooLong past `most_` days.
 */
#include "business/holidays/span_days.h"

#include <algorithm>
#include <bit>

namespace daykit::business {
namespace {

// Spans up to this many days (some 735 000 years) are a bitmap of 32 MiB at most.
constexpr std::int64_t kLongestBitmap = std::int64_t{1} << 28;
// A run kept for a longer span costs this many steps: the sorting it takes.
constexpr std::int64_t kStepsPerRun = 16;

}  // namespace

SpanDays::SpanDays(std::int64_t first, std::int64_t last, std::size_t most, WorkBudget& budget)
    : first_(first),
      last_(last),
      most_(most),
      budget_(budget),
      bitmap_(last - first < kLongestBitmap) {
  // One word holds 64 days, so a span of 65 days takes two. A reversed span gets no words, and Add
  // then returns before touching any, as its clipping leaves nothing.
  if (bitmap_ && first <= last) bits_.assign(static_cast<std::size_t>((last - first) / 64 + 1), 0);
}

void SpanDays::Add(std::int64_t first, std::int64_t last) {
  first = std::max(first, first_);
  last = std::min(last, last_);
  if (first > last) return;
  if (!bitmap_) {
    budget_.Spend(kStepsPerRun);
    // Days in a row from one event join the run before them.
    if (runs_.size() > merged_ && first <= runs_.back().second + 1 && last >= runs_.back().first) {
      // Only a run added since the last merge may grow here; changing one in the merged prefix
      // could break its order. Run 10..12 followed by 13..15 becomes 10..15.
      runs_.back().first = std::min(runs_.back().first, first);
      runs_.back().second = std::max(runs_.back().second, last);
      return;
    }
    runs_.emplace_back(first, last);
    // Waiting until the list has doubled since the last merge keeps the total cost of merging low,
    // while duplicates are still squeezed out regularly.
    if (runs_.size() >= std::max<std::size_t>(std::size_t{1} << 20, 2 * merged_)) Merge();
    return;
  }
  const auto a = static_cast<std::uint64_t>(first - first_),
             b = static_cast<std::uint64_t>(last - first_);
  // The cost is per word touched, not per day: days 60 to 70 of the span lie in words 0 and 1 and
  // cost two steps.
  budget_.Spend(static_cast<std::int64_t>((b >> 6) - (a >> 6) + 1));
  for (std::uint64_t word = a >> 6; word <= b >> 6; ++word) {
    // `low` drops the bits before the first day and `high` those after the last. For days 60 to 70
    // that leaves bits 60 to 63 of word 0 and bits 0 to 6 of word 1.
    const std::uint64_t low = word == a >> 6 ? ~std::uint64_t{0} << (a & 63) : ~std::uint64_t{0};
    const std::uint64_t high =
        word == b >> 6 ? ~std::uint64_t{0} >> (63 - (b & 63)) : ~std::uint64_t{0};
    // Leaves only days not yet set, so overlapping events count a day once.
    const std::uint64_t mask = low & high & ~bits_[word];
    set_ += static_cast<std::size_t>(std::popcount(mask));
    bits_[word] |= mask;
  }
  if (set_ > most_) throw SpanTooLong{};
}

void SpanDays::Merge() {
  // The runs merged before are sorted: sort the new ones and merge the two.
  const auto middle = runs_.begin() + static_cast<std::ptrdiff_t>(merged_);
  std::sort(middle, runs_.end());
  std::inplace_merge(runs_.begin(), middle, runs_.end());
  // Compacts in place: `kept` never passes the run being read, so no unread run is overwritten.
  // The + 1 below also joins neighbours, 1..3 and 4..6 into 1..6.
  std::size_t kept = 0;
  std::size_t days = 0;
  for (const auto& run : runs_) {
    if (kept > 0 && run.first <= runs_[kept - 1].second + 1) {
      runs_[kept - 1].second = std::max(runs_[kept - 1].second, run.second);
    } else {
      runs_[kept++] = run;
    }
  }
  runs_.resize(kept);
  for (const auto& run : runs_) {
    days += static_cast<std::size_t>(run.second - run.first + 1);
    if (days > most_) throw SpanTooLong{};
  }
  merged_ = kept;
}

std::size_t SpanDays::Count() {
  // For runs, counting has to merge first, so this changes the object and can throw SpanTooLong.
  if (bitmap_) return set_;
  Merge();
  std::size_t days = 0;
  for (const auto& run : runs_) days += static_cast<std::size_t>(run.second - run.first + 1);
  return days;
}

void SpanDays::CopyTo(std::int32_t* days) {
  if (!bitmap_) {
    Merge();
    for (const auto& run : runs_) {
      for (std::int64_t day = run.first; day <= run.second; ++day)
        *days++ = static_cast<std::int32_t>(day);
    }
    return;
  }
  for (std::size_t word = 0; word < bits_.size(); ++word) {
    // Clearing the lowest set bit each round visits the days in ascending order; bit 6 of word 1
    // is day first_ + 70.
    for (std::uint64_t bits = bits_[word]; bits != 0; bits &= bits - 1) {
      *days++ = static_cast<std::int32_t>(first_ + static_cast<std::int64_t>(word * 64) +
                                          std::countr_zero(bits));
    }
  }
}

}  // namespace daykit::business
