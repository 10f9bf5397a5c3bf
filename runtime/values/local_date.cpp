/*
 * Takes today's date from the C library's local time, or nothing when the clock or the conversion
 * fails.
 */
#include "runtime/values/local_date.h"

#include <ctime>

namespace daykit::runtime {

std::optional<CivilDay> LocalDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr) {
    return std::nullopt;
  }
  return CivilDay{local.tm_year + 1900LL, local.tm_mon + 1, local.tm_mday};
}

}  // namespace daykit::runtime
