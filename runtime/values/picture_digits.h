// The pieces every picture is written with: stars for a value that does not
// fit, right-aligned digits, rounding, blank trimming.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/values/text.h"

namespace daykit::runtime {

template <std::size_t Width>
FixedText<Width> Stars() {
  FixedText<Width> out;
  for (char& c : out.chars) c = '*';
  return out;
}

// value right-aligned in Width characters; the places before its first digit
// hold fill. Requires 0 <= value < 10^Width.
template <std::size_t Width>
FixedText<Width> Digits(std::uint64_t value, char fill) {
  FixedText<Width> out;
  std::size_t i = Width;
  do {
    out.chars[--i] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0 && i > 0);
  while (i > 0) out.chars[--i] = fill;
  return out;
}

// std::round, but NaN reads as -1 so that it falls outside every picture.
inline double RoundedOrNegative(double value) {
  return std::isnan(value) ? -1.0 : std::round(value);
}

inline std::string_view TrimBlanks(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size() && text[begin] == ' ') ++begin;
  std::size_t end = text.size();
  while (end > begin && text[end - 1] == ' ') --end;
  return text.substr(begin, end - begin);
}

inline bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace daykit::runtime
