// The test build's clock: TODAY() gives what the test set.
#pragma once

#include "runtime/values/day_number.h"

namespace daykit::testing {

// Until a test sets it, today is 5 January 2024 (serial 81457).
inline constexpr runtime::DateSerial kDefaultToday = 81457;

void SetToday(runtime::DateSerial today);

}  // namespace daykit::testing
