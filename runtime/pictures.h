// Number pictures: numbers to text of the picture's full width, and back.
// A value that does not fit a picture gives a defined text of that width
// (see each function).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "runtime/text.h"

namespace daykit::runtime {

FixedText<4> FormatN04(std::int64_t value);     // "n04": 930 -> "0930"
FixedText<2> FormatN02(double value);           // "n02": 16.67 -> "17", 5 -> "05"
FixedText<2> FormatN2(std::int64_t value);      // "n2": 5 -> " 5"
FixedText<30> FormatN30_15(double value);       // "n_30.15": right-aligned, 15 decimals
FixedText<14> FormatP14(double value);          // "P<<<<<<<<<<<<<#P": right-aligned digits

// A decimal number with blanks around it ignored; empty or blank text is 0.
// nullopt for text that is not a number.
std::optional<double> ParseReal(std::string_view text);

// ParseReal, with text that is not a number read as 0.
double TextToReal(std::string_view text);

// A whole number ("0950" -> 950) with blanks around it ignored; text that is not
// a whole number reads as 0.
std::int64_t TextToWhole(std::string_view text);

}  // namespace daykit::runtime
