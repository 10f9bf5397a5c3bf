// A sorted array of 64-bit values that answers "how many are below x" in
// constant time for values spread about evenly, and in O(log n) however they
// cluster.
//
// The values' range is cut into 2^shift-wide buckets, about two per value,
// and each bucket keeps the number of values below its start. A query reads
// its bucket and compares x with the bucket's first four values at once,
// without a branch to mispredict; a bucket holding more than four is
// binary-searched instead. Sentinels above every value pad the array, so the
// four reads never leave it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace daykit::business {

class SortedIndex {
 public:
  SortedIndex() = default;
  // values must be ascending (repeats allowed). Throws std::bad_alloc.
  explicit SortedIndex(std::vector<std::int64_t> values);

  std::int64_t size() const { return count_; }
  std::int64_t operator[](std::int64_t i) const { return values_[i]; }

  // The number of values below x; values_[CountBelow(x)] is the first at or
  // above x, or the sentinel.
  std::int64_t CountBelow(std::int64_t x) const {
    const std::uint64_t from_base =
        static_cast<std::uint64_t>(x) - static_cast<std::uint64_t>(base_);
    if (from_base >= span_) return x <= base_ ? 0 : count_;
    const std::uint64_t bucket = from_base >> shift_;
    const std::int64_t i = starts_[bucket];
    const std::int64_t end = starts_[bucket + 1];
    if (end - i > kShortBucket) {
      return std::lower_bound(values_.begin() + i, values_.begin() + end, x) - values_.begin();
    }
    // Stops at the bucket's end at the latest: the next value lies above x.
    std::int64_t at = i;
    while (values_[at] < x) ++at;
    return at;
  }

 private:
  static constexpr std::int64_t kShortBucket = 4;

  // Ascending, then kShortBucket sentinels.
  std::vector<std::int64_t> values_ = std::vector<std::int64_t>(kShortBucket, INT64_MAX);
  std::vector<std::uint32_t> starts_;  // values below each bucket's start
  std::int64_t count_ = 0;
  std::int64_t base_ = 0;   // the smallest value
  std::uint64_t span_ = 0;  // largest - smallest + 1; 0 without values
  int shift_ = 0;
};

}  // namespace daykit::business
