/*
 * Builds a bucket table over ascending numbers, so that a search need only look at the values of
 * one bucket. Values are stored as distances from the first one, which relies on the input being
 * sorted.
 */
#include "business/sorted_index.h"

#include <new>

namespace daykit::business {

SortedIndex::SortedIndex(std::vector<std::int64_t> values) {
  // The buckets count in 32 bits.
  if (values.size() > UINT32_MAX - kShortBucket) throw std::bad_alloc();
  count_ = static_cast<std::int64_t>(values.size());
  if (count_ == 0) return;
  base_ = values.front();
  values_.clear();
  values_.reserve(values.size() + kShortBucket);
  // At most 2^33 for day numbers and their ranks, so no overflow.
  for (const std::int64_t value : values) {
    values_.push_back(static_cast<std::uint64_t>(value - base_));
  }
  // With this padding, kShortBucket entries can be read from any position up to count_ without
  // passing the end.
  values_.insert(values_.end(), kShortBucket, kSentinel);
  span_ = values_[count_ - 1] + 1;
  // Buckets widen until there are at most two per value: 0, 10, 20, 30 allow 8, reached at a shift
  // of 2.
  const std::uint64_t most_buckets = 2 * static_cast<std::uint64_t>(count_);
  while (((span_ - 1) >> shift_) + 1 > most_buckets) ++shift_;
  const std::uint64_t buckets = ((span_ - 1) >> shift_) + 1;
  starts_.resize(buckets + 1);
  std::int64_t i = 0;
  for (std::uint64_t bucket = 0; bucket <= buckets; ++bucket) {
    // starts_[b] is the number of values below the bucket's start; the extra last entry equals
    // count_.
    const std::uint64_t start = bucket << shift_;
    while (i < count_ && values_[i] < start) ++i;
    starts_[bucket] = static_cast<std::uint32_t>(i);
  }
}

__attribute__((noinline)) std::int64_t SortedIndex::CountBelowIn(std::int64_t begin,
                                                                 std::int64_t end,
                                                                 std::uint64_t from_base) const {
  return std::lower_bound(values_.begin() + begin, values_.begin() + end, from_base) -
         values_.begin();
}

}  // namespace daykit::business
