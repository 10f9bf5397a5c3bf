// The shipped clock: the current date in the system's local time.
#include <ctime>

#include "runtime/values/day_number.h"

namespace daykit::runtime {

DateSerial TODAY() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#if defined(_WIN32)
  const bool converted = localtime_s(&local, &now) == 0;
#else
  const bool converted = localtime_r(&now, &local) != nullptr;
#endif
  if (now == static_cast<std::time_t>(-1) || !converted) {
    return DATE(1, 1, 1970);  // no clock: a fixed, valid date rather than garbage
  }
  return DATE(local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
}

}  // namespace daykit::runtime
