// Whole and real numbers as people write them, decimal only, and reals as
// daykit prints them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace daykit::host {

inline bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Whether `text` is `word` (lower case) with its ASCII letters in any case:
// "Today" and "TODAY" are "today", "NaN" is "nan".
bool SameWord(std::string_view text, std::string_view word);

// A decimal whole number (optional sign, digits only) within [low, high];
// nullopt for anything else, out-of-range values included.
std::optional<std::int64_t> ReadWhole(std::string_view text, std::int64_t low, std::int64_t high);

// Whether the text is [+-]digits: a whole number of any size.
bool IsWholeText(std::string_view text);

enum class RealReading { kRead, kNotDecimal, kOutOfRange };

// A decimal number, [+-]digits[.digits][(e|E)[+-]digits] (".5" and "5."
// too), rounded to the nearest double, or inf, infinity or nan in any letter
// case with an optional sign. Nothing else reads: no blanks, no hex, no bare
// ".", no "nan(...)". A value whose magnitude rounds to infinity or, not
// being zero, to zero is kOutOfRange, too large and too small alike; `value`
// is then untouched.
RealReading ReadReal(std::string_view text, double& value);

// The forms ReadReal takes and its range, for messages and the help.
inline constexpr std::string_view kRealForms = "write [+-]digits[.digits][e[+-]digits], inf or nan";
inline constexpr std::string_view kRealRange =
    "too large or too small for a double, whose magnitudes other than 0 run from 4.9e-324 to "
    "1.7976931348623157e308";

// The shortest text that reads back as the same double: plain notation for
// decimal exponents -4 to 16 (at most 17 significant digits), else d.ddde+XX;
// inf, -inf and nan as such, and a negative zero as 0.
std::string FormatReal(double value);

}  // namespace daykit::host
