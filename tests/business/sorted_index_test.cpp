// The holiday index against std::lower_bound and std::binary_search, over
// every query in and around the values' range, for spreads that fill the
// buckets evenly, pile many values into one bucket, and reach from one end of
// the day range to the other.
#include "business/sorted_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <vector>

namespace {

using daykit::business::SortedIndex;

void ExpectLowerBounds(std::vector<std::int64_t> values, const char* spread) {
  std::sort(values.begin(), values.end());
  const SortedIndex index(values);
  ASSERT_EQ(index.size(), static_cast<std::int64_t>(values.size())) << spread;
  const auto expect_at = [&](std::int64_t x) {
    const std::int64_t expected =
        std::lower_bound(values.begin(), values.end(), x) - values.begin();
    ASSERT_EQ(index.CountBelow(x), expected) << spread << ", x = " << x;
    // The value found is x exactly when x is one; past the last, a sentinel.
    const bool held = std::binary_search(values.begin(), values.end(), x);
    ASSERT_EQ(index.IsValueAt(expected, x), held) << spread << ", x = " << x;
  };
  // Also the day before the smallest value, and -1: an index without values
  // reads its sentinels as base - 1 = -1 if they are the largest unsigned.
  std::vector<std::int64_t> queries = {INT64_MIN / 4, INT64_MAX / 4, -1, -2};
  if (!values.empty()) queries.push_back(values.front() - 1);
  for (std::int64_t v : values) {
    for (std::int64_t d = -2; d <= 2; ++d) queries.push_back(v + d);
  }
  if (!values.empty() && values.back() - values.front() < 100000) {
    for (std::int64_t x = values.front() - 3; x <= values.back() + 3; ++x) queries.push_back(x);
  }
  for (std::int64_t x : queries) expect_at(x);
}

TEST(SortedIndex, CountBelowIsLowerBound) {
  std::mt19937_64 random(7);
  const auto uniform = [&](std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(random);
  };
  ExpectLowerBounds({}, "empty");
  ExpectLowerBounds({5}, "one value");
  ExpectLowerBounds({5, 5, 5}, "one value, repeated");
  for (int round = 0; round < 20; ++round) {
    std::vector<std::int64_t> even, cluster, ends, repeats;
    for (int i = 0; i < 100; ++i) even.push_back(uniform(80000, 90000));
    for (int i = 0; i < 60; ++i) cluster.push_back(uniform(1000, 1100));
    cluster.push_back(uniform(50000, 60000));  // one value far off: one wide bucket holds 60
    ends = {INT32_MIN, INT32_MIN + 1, INT32_MAX - 1, INT32_MAX};
    for (int i = 0; i < 30; ++i) ends.push_back(uniform(INT32_MIN, INT32_MAX));
    for (int i = 0; i < 40; ++i) repeats.push_back(uniform(0, 6) * 3);
    ExpectLowerBounds(even, "even");
    ExpectLowerBounds(cluster, "cluster");
    ExpectLowerBounds(ends, "ends of the day range");
    ExpectLowerBounds(repeats, "repeats");
  }
}

}  // namespace
