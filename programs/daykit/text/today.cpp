/*
 * Turns the local date into a day number, taking 1 January 1970 when there is no local date.
 */
#include "programs/daykit/text/today.h"

#include "runtime/values/local_date.h"

namespace daykit::host {

std::int64_t TodaySerial() {
  const std::optional<runtime::CivilDay> today = runtime::LocalDate();
  if (!today) return runtime::DayNumberFromCivil(1970, 1, 1);
  return runtime::DayNumberFromCivil(today->year, today->month, today->day);
}

}  // namespace daykit::host
