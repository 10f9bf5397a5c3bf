// Today's date, as the shipped library reads it.
#pragma once

#include <cstdint>

namespace daykit::host {

// The current date in the system's local time, as a day number.
std::int64_t TodaySerial();

}  // namespace daykit::host
