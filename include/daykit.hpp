// daykit.hpp - C++ conveniences over the C boundary in daykit.h. Header-only.
//
// Text results come back as std::string of their full width, trailing blanks
// included, and day numbers convert to and from std::chrono::sys_days:
//
//     #include <daykit.hpp>
//     using namespace std::chrono;
//
//     DateSerial serial = *daykit::ToSerial(2024y / January / 5);   // 81457
//     std::string text = daykit::DateText(serial);                   // "5-Jan-2024 "
//     year_month_day ymd{daykit::ToSysDays(serial)};                 // 2024-01-05
//
// Link either edition: the entry points wrapped here carry the same name in
// both, so define DAYKIT_EDITION_16 (the DayKit::daykit16 target and the
// daykit16 pkg-config file do) only to call the 16-bit names yourself.
#ifndef DAYKIT_HPP
#define DAYKIT_HPP

// One line instead of a page of errors from <chrono> (MSVC keeps __cplusplus
// at 199711L unless asked, and reports the standard in _MSVC_LANG).
#if (defined(_MSVC_LANG) ? _MSVC_LANG : __cplusplus) < 202002L
#error "daykit.hpp needs C++20: compile with -std=c++20, or link DayKit::cpp in CMake"
#else

#include <chrono>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "daykit.h"

namespace daykit {

// The day of serial 0: 28 December 1800.
inline constexpr std::chrono::sys_days kSerialEpoch{std::chrono::year{1800} /
                                                    std::chrono::December / 28};

// Every int32_t serial must fit in std::chrono::days after the shift to 1970
// (libstdc++ counts days in 64 bits; the standard asks only for 25).
static_assert(std::numeric_limits<std::chrono::days::rep>::digits > 32,
              "daykit.hpp needs std::chrono::days wider than 32 bits");

// The civil day of any serial.
constexpr std::chrono::sys_days ToSysDays(DateSerial serial) noexcept {
  return kSerialEpoch + std::chrono::days{serial};
}

// The serial of a day, or nothing when the day lies outside the int32_t range
// of serials (about 5.8 million years either side of 1800).
constexpr std::optional<DateSerial> ToSerial(std::chrono::sys_days day) noexcept {
  const auto offset = (day - kSerialEpoch).count();
  if (offset < std::numeric_limits<DateSerial>::min() ||
      offset > std::numeric_limits<DateSerial>::max()) {
    return std::nullopt;
  }
  return static_cast<DateSerial>(offset);
}

// The characters of a text result, up to its NUL (at most 11), blanks kept.
inline std::string ToString(const DaykitText& text) {
  return std::string(text.text, strnlen(text.text, sizeof text.text));
}

// DOW: "Sun" .. "Sat" when abbreviate is set, else "Sunday   " .. "Saturday ".
inline std::string DayName(DateSerial date, bool abbreviate = false) {
  return ToString(::DOW(date, "", abbreviate ? 1 : 0));
}

// MOY: "Jan" .. "Dec" when abbreviate is set, else the nine-character name.
inline std::string MonthName(DateSerial date, bool abbreviate = false) {
  return ToString(::MOY(date, "", abbreviate ? 1 : 0));
}

// CADATE: "5-Jan-2024 ", always eleven characters.
inline std::string DateText(DateSerial date) {
  return ToString(::CADATE(date, 0));
}

// CADATE of the current local date.
inline std::string TodayText() {
  return ToString(::CADATE(0, 1));
}

}  // namespace daykit

#endif  // C++20
#endif  // DAYKIT_HPP
