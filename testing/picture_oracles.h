// The pictures and number texts of the run-time that the library itself does
// not use, for the tests: ConvHours written the run-time's way ("n04", "n02"
// and back), and exact texts of the values a test reports. Beside the shipped
// pictures of runtime/values/pictures.h, in the same namespace and with the
// same rules:
//   "n04"               0 .. 9999                       else "****"
//   "n02"               rounds to 0 .. 99               else "**"   (NaN too)
//   "n_30.15"           0 <= value, rounded to 15 decimals, whole part of at
//                       most 14 digits                  else 30 "*" (NaN, inf too)
// "n_30.15" rounds the exact binary value to 15 decimals, halves to even.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/values/pictures.h"

namespace daykit::runtime {

FixedText<4> FormatN04(std::int64_t value);  // "n04": 930 -> "0930"
FixedText<2> FormatN02(double value);        // "n02": 16.67 -> "17", 5 -> "05"
// "n_30.15": right-aligned, a "0" before the point below 1: 0.5 gives 13 blanks
// and "0.500000000000000".
FixedText<30> FormatN30_15(double value);

// A real in plain decimal notation without grouping or exponent: the shortest
// digits that read back as the same double ("2.5", "1024", "-0.1"); "nan",
// "inf" and "-inf" for the values that have no digits.
std::string RealText(double value);

// ParseReal, with text that is not a number read as 0.
double TextToReal(std::string_view text);

// A whole number ("0950" -> 950, "-7" -> -7) with blanks around it ignored; text
// that is not a whole number, or one outside int64_t, reads as 0.
std::int64_t TextToWhole(std::string_view text);

}  // namespace daykit::runtime
