// What the entry points are measured against: the reference date library's
// conversions, a per-day working-day loop and two ways of rounding to a unit.
// Each is compiled apart and called through a pointer, as the entry points are.
#pragma once

#include <date/date.h>

#include <cstdint>

#include "daykit.h"

namespace daykit::bench {

unsigned RefWeekday(DateSerial serial);                           // date::weekday
date::year_month_day RefDaysToCivil(DateSerial serial);           // sys_days -> year_month_day
DateSerial RefCivilToDays(date::year_month_day civil);            // year_month_day -> sys_days
std::int32_t RefDayOfYear(DateSerial serial);                     // both ways: the year's first day
std::uint8_t RefQuarter(DateSerial serial, DateSerial start);     // one way, then four bounds back
std::int16_t RefWorkDaysLoop(DateSerial first, DateSerial last);  // Tuesday..Saturday, day by day
double RefRoundHalfAway(double value, double unit);  // INT(q + 0.5), INT(q - 0.5) below 0
double RefRoundStd(double value, double unit);       // std::round(value / unit) * unit

}  // namespace daykit::bench
