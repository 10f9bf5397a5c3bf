// The working week: which weekdays work, and the arithmetic of counting them.
//
// A weekday rank numbers the working weekdays of all time in order, ignoring
// holidays: WeekdayRank(day) is the number of working weekdays in [origin,
// day), where the origin is the Monday kOriginWeeks weeks before serial 1 (a
// Monday). So every rank of a day within +-2^40, far wider than int32_t plus
// any offset the library accepts, is positive, and both directions are O(1)
// unsigned divisions by constants, exact in 64 bits.
#pragma once

#include <cstdint>

namespace daykit::business {

struct WeekMask {
  bool works[7];    // Monday first
  int per_week;     // 1..7 working weekdays
  int before[8];    // working weekdays among the week's first k days
  int position[7];  // the week's day (0 Monday) of its k-th working day
};

inline constexpr std::int64_t kOriginWeeks = std::int64_t{1} << 38;

// A mask of seven flags, Monday first; per_week is 0 when no day works.
WeekMask MakeWeekMask(const std::uint8_t flags[7]);

// Days from the origin; day within +-2^40.
constexpr std::uint64_t FromOrigin(std::int64_t day) {
  return static_cast<std::uint64_t>(day - 1 + 7 * kOriginWeeks);
}

// 0 Monday .. 6 Sunday.
constexpr int MondayIndex(std::int64_t day) {
  return static_cast<int>(FromOrigin(day) % 7);
}

// The working weekdays in [origin, day).
constexpr std::int64_t WeekdayRank(const WeekMask& mask, std::int64_t day) {
  const std::uint64_t days = FromOrigin(day);
  return static_cast<std::int64_t>(days / 7) * mask.per_week + mask.before[days % 7];
}

// The working weekday of a positive rank, for N = mask.per_week known when
// compiled (so the division is a multiplication).
template <int N>
constexpr std::int64_t DayOfRankIn(const WeekMask& mask, std::int64_t rank) {
  const auto positive = static_cast<std::uint64_t>(rank);
  const auto weeks = static_cast<std::int64_t>(positive / N);
  return 1 + (weeks - kOriginWeeks) * 7 + mask.position[positive % N];
}

// The working weekday whose rank is rank.
constexpr std::int64_t DayOfWeekdayRank(const WeekMask& mask, std::int64_t rank) {
  switch (mask.per_week) {
    case 1:
      return DayOfRankIn<1>(mask, rank);
    case 2:
      return DayOfRankIn<2>(mask, rank);
    case 3:
      return DayOfRankIn<3>(mask, rank);
    case 4:
      return DayOfRankIn<4>(mask, rank);
    case 5:
      return DayOfRankIn<5>(mask, rank);
    case 6:
      return DayOfRankIn<6>(mask, rank);
    default:
      return DayOfRankIn<7>(mask, rank);
  }
}

// Reads "1111100" or day abbreviations ("Mon Tue", "SatSun"); false for any
// other text, with flags then unspecified.
bool ParseWeekMask(const char* text, std::uint8_t flags[7]);

}  // namespace daykit::business
