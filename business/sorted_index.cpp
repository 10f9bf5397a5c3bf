#include "business/sorted_index.h"

namespace daykit::business {

SortedIndex::SortedIndex(std::vector<std::int64_t> values) {
  count_ = static_cast<std::int64_t>(values.size());
  values_ = std::move(values);
  values_.insert(values_.end(), kShortBucket, INT64_MAX);
  if (count_ == 0) return;
  base_ = values_.front();
  // At most 2^33 for day numbers and their ranks, so no overflow.
  span_ = static_cast<std::uint64_t>(values_[count_ - 1] - base_) + 1;
  const std::uint64_t most_buckets = 2 * static_cast<std::uint64_t>(count_);
  while (((span_ - 1) >> shift_) + 1 > most_buckets) ++shift_;
  const std::uint64_t buckets = ((span_ - 1) >> shift_) + 1;
  starts_.resize(buckets + 1);
  std::int64_t i = 0;
  for (std::uint64_t bucket = 0; bucket <= buckets; ++bucket) {
    const std::int64_t start = base_ + static_cast<std::int64_t>(bucket << shift_);
    while (i < count_ && values_[i] < start) ++i;
    starts_[bucket] = static_cast<std::uint32_t>(i);
  }
}

}  // namespace daykit::business
