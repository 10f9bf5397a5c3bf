// The twelve pure functions, as the exported entry points call them. Texts
// arrive as C strings (null reads as empty); flags are one byte, 0 false.
// None throws, so an export is one jump to its function.
#pragma once

#include <cstdint>

#include "daykit.h"
#include "runtime/values/day_number.h"

namespace daykit::dates {

using runtime::DateSerial;
using Flag = std::uint8_t;

std::int32_t ConvHours(std::int32_t hhmm) noexcept;
DaykitText DOW(DateSerial date, const char* style, Flag abbreviate) noexcept;
std::uint8_t RDATE(DateSerial date, DateSerial low, DateSerial high) noexcept;
DaykitText MOY(DateSerial date, const char* style, Flag abbreviate) noexcept;
DaykitText CADATE(DateSerial date, Flag today) noexcept;
std::int32_t SinceBOY(DateSerial date, Flag today) noexcept;
std::int32_t DaysEoy(DateSerial date, Flag today) noexcept;
std::uint8_t QuarterYear(DateSerial date, DateSerial fiscal_start, Flag calendar_year) noexcept;
std::int16_t DaysBetween(DateSerial date, DateSerial other, Flag today) noexcept;
std::int16_t WorkDays(DateSerial first, DateSerial last, Flag today) noexcept;
DateSerial BDate(DateSerial date, std::int16_t days, Flag next_day) noexcept;
double RoundOff(double value, double unit) noexcept;

}  // namespace daykit::dates
