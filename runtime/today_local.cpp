// The shipped clock: the current date in the system's local time.
#include <ctime>

#include "runtime/day_number.h"

namespace daykit::runtime {

DateSerial TODAY() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr) {
    return DATE(1, 1, 1970);  // no clock: a fixed, valid date rather than garbage
  }
  return DATE(local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
}

}  // namespace daykit::runtime
