// The records a rule's expansion works in, private to RuleDays' sources: a
// period's instances (days, each with its times of day), the cut of
// DTSTART and the end, where COUNT ends, and the memory an answer reuses.
#pragma once

#include <cstdint>
#include <vector>

#include "business/holidays/recurrence_days.h"

namespace daykit::business {

// An entry's times are the rule's own (every time of its day).
constexpr std::uint32_t kAllTimes = 0xFFFFFFFF;

struct RuleDays::Entry {
  std::int64_t day;
  std::uint32_t begin;  // of its seconds in Scratch::seconds, or kAllTimes
  std::uint32_t size;
};

struct RuleDays::Scratch {
  std::vector<std::int64_t> days;
  std::vector<Entry> entries;
  std::vector<std::int32_t> seconds;
  std::vector<std::int64_t> picked;
};

// The instances that count: none before `low`, none after `high`.
struct RuleDays::Cut {
  Stamp low;
  Stamp high;
};

struct RuleDays::CountEnd {
  bool nothing = false;  // COUNT leaves the rule no instance of its own
  bool found = false;    // the COUNT-th instance falls on `day`
  std::int64_t day = 0;
};

struct RuleWork::Space {
  RuleDays::Scratch scratch;
  std::vector<RuleDays::PatternRun> pattern;
  std::int64_t total = 0;
  const RuleDays* owner = nullptr;  // whose pattern it is
};

}  // namespace daykit::business
