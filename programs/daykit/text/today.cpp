#include "programs/daykit/text/today.h"

#include <ctime>

#include "runtime/values/day_number.h"

namespace daykit::host {

std::int64_t TodaySerial() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#if defined(_WIN32)
  const bool converted = localtime_s(&local, &now) == 0;
#else
  const bool converted = localtime_r(&now, &local) != nullptr;
#endif
  if (now == static_cast<std::time_t>(-1) || !converted) {
    return runtime::DayNumberFromCivil(1970, 1, 1);
  }
  return runtime::DayNumberFromCivil(local.tm_year + 1900LL, local.tm_mon + 1, local.tm_mday);
}

}  // namespace daykit::host
