// Whole and real numbers as the shell writes them, and reals as daykit prints them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace daykit::host {

// A decimal whole number (optional sign, digits only) within [low, high];
// nullopt for anything else, out-of-range values included.
std::optional<std::int64_t> ReadWhole(std::string_view text, std::int64_t low, std::int64_t high);

// What strtod reads from the whole text (inf and nan included); nullopt for
// an empty text, trailing characters, leading blanks or a value too large.
std::optional<double> ReadReal(std::string_view text);

// The shortest text that reads back as the same double: plain notation for
// decimal exponents -4 to 16 (at most 17 significant digits), else d.ddde+XX;
// inf, -inf and nan as such, and a negative zero as 0.
std::string FormatReal(double value);

}  // namespace daykit::host
