// Number pictures: numbers to text of the picture's full width, and back.
//
// A value that does not fit a picture gives the picture's full width of "*":
//   "n2"                0 .. 99                         else "**"
//   "P<<<<<<<<<<<<<#P"  rounds to 0 .. 99999999999999   else 14 "*" (NaN, inf too)
// Negative values do not fit any picture (-0.0 counts as 0). Reals round to the
// nearest whole number with halves away from zero.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/values/text.h"

namespace daykit::runtime {

FixedText<2> FormatN2(std::int64_t value);  // "n2": 5 -> " 5"
// "P<<<<<<<<<<<<<#P": right-aligned digits, leading zeros as blanks, last digit
// always shown (0 gives 13 blanks and "0").
FixedText<14> FormatP14(double value);

// A decimal number with blanks around it ignored; empty or blank text is 0.
// The form: an optional sign, digits with at most one ".", at least one digit,
// then an optional exponent ("e" or "E", an optional sign, digits).
// nullopt for any other text and for a number too large for a double.
std::optional<double> ParseReal(std::string_view text);

// A whole number as its plain decimal digits, "-" in front when negative.
std::string WholeText(std::int64_t value);

}  // namespace daykit::runtime
