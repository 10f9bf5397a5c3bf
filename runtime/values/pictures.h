// Number pictures: numbers to text of the picture's full width, and back.
//
// A value that does not fit a picture gives the picture's full width of "*":
//   "n04"               0 .. 9999                       else "****"
//   "n02"               rounds to 0 .. 99               else "**"   (NaN too)
//   "n2"                0 .. 99                         else "**"
//   "n_30.15"           0 <= value, rounded to 15 decimals, whole part of at
//                       most 14 digits                  else 30 "*" (NaN, inf too)
//   "P<<<<<<<<<<<<<#P"  rounds to 0 .. 99999999999999   else 14 "*" (NaN, inf too)
// Negative values do not fit any picture (-0.0 counts as 0). Reals round to the
// nearest whole number with halves away from zero; "n_30.15" rounds the exact
// binary value to 15 decimals, halves to even.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/values/text.h"

namespace daykit::runtime {

FixedText<4> FormatN04(std::int64_t value);  // "n04": 930 -> "0930"
FixedText<2> FormatN02(double value);        // "n02": 16.67 -> "17", 5 -> "05"
FixedText<2> FormatN2(std::int64_t value);   // "n2": 5 -> " 5"
// "n_30.15": right-aligned, a "0" before the point below 1: 0.5 gives 13 blanks
// and "0.500000000000000".
FixedText<30> FormatN30_15(double value);
// "P<<<<<<<<<<<<<#P": right-aligned digits, leading zeros as blanks, last digit
// always shown (0 gives 13 blanks and "0").
FixedText<14> FormatP14(double value);

// A whole number as its plain decimal digits, "-" in front when negative.
std::string WholeText(std::int64_t value);

// A real in plain decimal notation without grouping or exponent: the shortest
// digits that read back as the same double ("2.5", "1024", "-0.1"); "nan",
// "inf" and "-inf" for the values that have no digits.
std::string RealText(double value);

// A decimal number with blanks around it ignored; empty or blank text is 0.
// The form: an optional sign, digits with at most one ".", at least one digit,
// then an optional exponent ("e" or "E", an optional sign, digits).
// nullopt for any other text and for a number too large for a double.
std::optional<double> ParseReal(std::string_view text);

// ParseReal, with text that is not a number read as 0.
double TextToReal(std::string_view text);

// A whole number ("0950" -> 950, "-7" -> -7) with blanks around it ignored; text
// that is not a whole number, or one outside int64_t, reads as 0.
std::int64_t TextToWhole(std::string_view text);

}  // namespace daykit::runtime
