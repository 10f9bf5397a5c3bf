// Serials against <chrono>, as an independent reference for the fuzz checks.
// Serial 0 is 28 December 1800.
#pragma once

#include <chrono>
#include <cstdint>

namespace daykit::fuzz {

// Within this many days of serial 0 every date has a year that <chrono> holds
// (-32767 .. 32767): years -25578 .. 29178.
inline constexpr std::int64_t kChronoReach = 10'000'000;

inline bool InChronoReach(std::int64_t serial) {
  return serial >= -kChronoReach && serial <= kChronoReach;
}

inline std::chrono::sys_days SerialZero() {
  using namespace std::chrono;
  return sys_days{year{1800} / December / 28};
}

// For serials in reach.
inline std::chrono::year_month_day Civil(std::int64_t serial) {
  return std::chrono::year_month_day{SerialZero() + std::chrono::days{serial}};
}

inline std::int64_t SerialOf(std::chrono::year_month_day ymd) {
  return (std::chrono::sys_days{ymd} - SerialZero()).count();
}

// 0 Sunday .. 6 Saturday.
inline int Weekday(std::int64_t serial) {
  return static_cast<int>(((serial % 7) + 7) % 7);
}

}  // namespace daykit::fuzz
