// Local midnight from the C library: mktime and localtime_r read TZ, or the
// system's zone when it is unset.
#include "programs/daykit/text/local_midnight.h"

#include <ctime>

namespace daykit::host {

Midnight LocalMidnight(const runtime::CivilDay& civil, std::int64_t serial) {
  const std::int64_t epoch = runtime::DayNumberFromCivil(1970, 1, 1);
  Midnight midnight;
  midnight.seconds = (serial - epoch) * 86400;
  if (civil.year - 1900 < -2147483647 || civil.year - 1900 > 2147483647) return midnight;
  std::tm tm{};
  tm.tm_year = static_cast<int>(civil.year - 1900);
  tm.tm_mon = civil.month - 1;
  tm.tm_mday = civil.day;
  tm.tm_isdst = -1;  // whatever the zone says for that day
  const std::time_t when = std::mktime(&tm);
  if (when == static_cast<std::time_t>(-1)) return midnight;
  std::tm local{};
  if (localtime_r(&when, &local) == nullptr) return midnight;
  midnight.zone = local.tm_zone != nullptr ? local.tm_zone : "";
  midnight.seconds = static_cast<std::int64_t>(when);
  midnight.offset = local.tm_gmtoff;
  return midnight;
}

}  // namespace daykit::host
