// The month-calendar popup.
#pragma once

#include "runtime/day_number.h"

namespace daykit::calendar {

// Opens the calendar on start (0, or a date outside 1801..2099: today) and
// returns the picked date, or the date it holds when closed without a pick.
runtime::DateSerial CCalendar(runtime::DateSerial start);

}  // namespace daykit::calendar
