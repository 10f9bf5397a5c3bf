// The work one answer may take: expanding a holiday file over a span counts
// its steps (a day looked at, a day given) against a bound, so that no file
// and no span can make a call run for minutes.
#pragma once

#include <cstdint>

namespace daykit::business {

// Thrown when the bound is reached, or when a span holds more holidays than
// one answer may give.
struct SpanTooLong {};

struct WorkBudget {
  std::int64_t left;
  std::int64_t most_days = INT64_MAX;  // distinct days one answer may give
  void Spend(std::int64_t steps) {
    left -= steps;
    if (left < 0) throw SpanTooLong{};
  }
};

// About a second's work.
inline constexpr std::int64_t kStepsPerAnswer = std::int64_t{1} << 28;

}  // namespace daykit::business
