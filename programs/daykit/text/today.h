// Today's date, by the rule the shipped libraries follow
// (runtime/values/local_date.h).
#pragma once

#include <cstdint>

namespace daykit::host {

// The current local date, as a day number.
std::int64_t TodaySerial();

}  // namespace daykit::host
