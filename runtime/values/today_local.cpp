// The shipped clock: the current date where the process runs (local_date.h).
#include "runtime/values/day_number.h"
#include "runtime/values/local_date.h"

namespace daykit::runtime {

DateSerial TODAY() {
  const std::optional<CivilDay> today = LocalDate();
  if (!today) return DATE(1, 1, 1970);  // no clock: a fixed, valid date rather than garbage
  return DATE(today->month, today->day, static_cast<int>(today->year));
}

}  // namespace daykit::runtime
