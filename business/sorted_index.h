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
  // Whether the i-th value is x, for i up to size() + 3 (past the last value,
  // a sentinel that is no x within 2^62 of the values).
  bool IsValueAt(std::int64_t i, std::int64_t x) const {
    return values_[i] == static_cast<std::uint64_t>(x) - static_cast<std::uint64_t>(base_);
  }

  // The number of values below x; the value at CountBelow(x) is the first at
  // or above x, or a sentinel.
  std::int64_t CountBelow(std::int64_t x) const {
    const std::uint64_t from_base =
        static_cast<std::uint64_t>(x) - static_cast<std::uint64_t>(base_);
    if (from_base >= span_) return x <= base_ ? 0 : count_;
    const std::uint64_t bucket = from_base >> shift_;
    const std::int64_t i = starts_[bucket];
    const std::int64_t end = starts_[bucket + 1];
    if (end - i > kShortBucket) [[unlikely]] {
      return CountBelowIn(i, end, from_base);
    }
    // The bucket's values, then later buckets' or the sentinels, all above
    // x: the four comparisons count those below x without a branch, which
    // inputs in no order would mispredict at every query. Unsigned, they
    // are a compare and an add-with-carry each.
    const std::uint64_t* v = values_.data() + i;
    return i + (v[0] < from_base) + (v[1] < from_base) + (v[2] < from_base) + (v[3] < from_base);
  }

 private:
  static constexpr std::int64_t kShortBucket = 4;
  // Above every value less base_ (under 2^34), and no x within 2^62 of the
  // values less base_ modulo 2^64.
  static constexpr std::uint64_t kSentinel = std::uint64_t{1} << 63;

  // A binary search of values_[begin, end) for x less base_, out of line to
  // keep the common path short.
  std::int64_t CountBelowIn(std::int64_t begin, std::int64_t end, std::uint64_t from_base) const;

  // Ascending, each less base_ (so unsigned), then kShortBucket sentinels.
  std::vector<std::uint64_t> values_ = std::vector<std::uint64_t>(kShortBucket, kSentinel);
  std::vector<std::uint32_t> starts_;  // values below each bucket's start
  std::int64_t count_ = 0;
  std::int64_t base_ = 0;   // the smallest value
  std::uint64_t span_ = 0;  // largest - smallest + 1; 0 without values
  int shift_ = 0;
};

}  // namespace daykit::business
