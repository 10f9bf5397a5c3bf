// The month-calendar popup.
#pragma once

#include "runtime/values/day_number.h"

namespace daykit::calendar {

// Opens the calendar on start (0, or a date outside 1801..2099: today) and
// returns the picked date, or the date it holds when closed without a pick
// (Exit, Esc, the close box). Without a window (no display) it returns that
// checked start date at once.
//
// Besides the buttons, the keyboard moves the current date, whose cell has
// the focus: Left/Right a day, Up/Down a week, Page Up/Page Down a month and
// with Shift a year, Home/End the first/last day of the month shown; Enter
// picks the current date.
runtime::DateSerial CCalendar(runtime::DateSerial start);

// The date the calendar opens on: start, or today for 0 and for a date outside
// 1 January 1801 .. 31 December 2099.
runtime::DateSerial CheckedStartDate(runtime::DateSerial start);

}  // namespace daykit::calendar
