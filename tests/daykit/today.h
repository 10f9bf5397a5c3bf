// Today's date as this process's clock gives it, in the system's local time,
// for checking what daykit prints for today.
#pragma once

#include <date/date.h>

#include <ctime>

namespace daykit::host_test {

inline date::sys_days LocalToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return date::sys_days{date::year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
}

inline std::string IsoOf(date::sys_days day) {
  return date::format("%F", day);
}

}  // namespace daykit::host_test
