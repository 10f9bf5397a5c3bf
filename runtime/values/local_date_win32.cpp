/*
 * Finds today's date on Windows: UTC's clock shifted by the offset when TZ is a fixed zone, else
 * the system's local date.
 */
#include <windows.h>

#include "runtime/values/fixed_zone.h"
#include "runtime/values/local_date.h"

namespace daykit::runtime {

std::optional<CivilDay> LocalDate() {
  if (const std::optional<FixedZone> fixed = FixedZoneOfEnvironment()) {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    // 100-nanosecond ticks since 1 January 1601, UTC.
    const std::int64_t ticks = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime);
    const std::int64_t seconds = ticks / 10'000'000 + fixed->offset;
    // Division truncates toward zero, so a negative remainder takes off one more day: -3600
    // seconds gives 0 - 1 = -1.
    const std::int64_t days = seconds / 86400 - (seconds % 86400 < 0);
    return CivilFromDayNumber(DayNumberFromCivil(1601, 1, 1) + days);
  }
  SYSTEMTIME local{};
  GetLocalTime(&local);
  return CivilDay{local.wYear, local.wMonth, local.wDay};
}

}  // namespace daykit::runtime
