// The working week: which weekdays work, and the arithmetic of counting them.
//
// A weekday rank numbers the working weekdays of all time in order, ignoring
// holidays: WeekdayRank(day) is the number of working weekdays in [origin,
// day) for a fixed Monday origin, negative before it. Both directions are O(1)
// and exact in 64 bits for any day within +-2^50, far wider than int32_t.
#pragma once

#include <cstdint>

namespace daykit::business {

struct WeekMask {
  bool works[7];    // Monday first
  int per_week;     // 1..7 working weekdays
  int before[8];    // working weekdays among the week's first k days
  int position[7];  // the week's day (0 Monday) of its k-th working day
};

// A mask of seven flags, Monday first; per_week is 0 when no day works.
WeekMask MakeWeekMask(const std::uint8_t flags[7]);

// 0 Monday .. 6 Sunday.
constexpr int MondayIndex(std::int64_t day) {
  // Serial 1 is a Monday.
  const std::int64_t r = (day - 1) % 7;
  return static_cast<int>(r + 7 * (r < 0));
}

// The working weekdays in [origin, day).
constexpr std::int64_t WeekdayRank(const WeekMask& mask, std::int64_t day) {
  const std::int64_t from_origin = day - 1;
  std::int64_t weeks = from_origin / 7;
  std::int64_t rest = from_origin % 7;
  const bool negative = rest < 0;
  weeks -= negative;
  rest += 7 * negative;
  return weeks * mask.per_week + mask.before[rest];
}

// The working weekday whose rank is rank.
constexpr std::int64_t DayOfWeekdayRank(const WeekMask& mask, std::int64_t rank) {
  std::int64_t weeks = rank / mask.per_week;
  std::int64_t rest = rank % mask.per_week;
  const bool negative = rest < 0;
  weeks -= negative;
  rest += mask.per_week * negative;
  return 1 + weeks * 7 + mask.position[rest];
}

// Reads "1111100" or day abbreviations ("Mon Tue", "SatSun"); false for any
// other text, with flags then unspecified.
bool ParseWeekMask(const char* text, std::uint8_t flags[7]);

}  // namespace daykit::business
