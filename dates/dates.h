// The twelve pure functions, as the exported entry points call them. Texts
// arrive as C strings (null reads as empty); flags are one byte, 0 false.
#pragma once

#include <cstdint>

#include "daykit.h"
#include "runtime/values/day_number.h"

namespace daykit::dates {

using runtime::DateSerial;
using Flag = std::uint8_t;

std::int32_t ConvHours(std::int32_t hhmm);
DaykitText DOW(DateSerial date, const char* style, Flag abbreviate);
std::uint8_t RDATE(DateSerial date, DateSerial low, DateSerial high);
DaykitText MOY(DateSerial date, const char* style, Flag abbreviate);
DaykitText CADATE(DateSerial date, Flag today);
std::int32_t SinceBOY(DateSerial date, Flag today);
std::int32_t DaysEoy(DateSerial date, Flag today);
std::uint8_t QuarterYear(DateSerial date, DateSerial fiscal_start, Flag calendar_year);
std::int16_t DaysBetween(DateSerial date, DateSerial other, Flag today);
std::int16_t WorkDays(DateSerial first, DateSerial last, Flag today);
DateSerial BDate(DateSerial date, std::int16_t days, Flag next_day);
double RoundOff(double value, double unit);

}  // namespace daykit::dates
