// Today's date where the process runs: the one rule behind every "today",
// the libraries' today flags and the calendar's Today as much as the daykit
// program's `today`.
//   Linux: the C library's local time (TZ, or the system's zone).
//   Windows: the system's local date (GetLocalTime), unless TZ is a fixed
//     zone (fixed_zone.h): then UTC's time at that offset. Any other TZ is
//     the system's zone: the C run-time would read "Pacific/Kiritimati" as
//     a zone at UTC.
#pragma once

#include <optional>

#include "runtime/values/day_number.h"

namespace daykit::runtime {

// Nothing when the system gives no local date.
std::optional<CivilDay> LocalDate();

}  // namespace daykit::runtime
