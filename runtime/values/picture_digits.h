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

// The largest whole number that Width digits hold, 10^Width - 1 (exact in a
// double up to Width 15).
template <std::size_t Width>
constexpr std::uint64_t LargestIn() {
  std::uint64_t largest = 0;
  for (std::size_t i = 0; i < Width; ++i) largest = largest * 10 + 9;
  return largest;
}

// A whole-number picture of Width digits: 0 .. 10^Width - 1, else stars.
template <std::size_t Width>
FixedText<Width> WholePicture(std::int64_t value, char fill) {
  if (value < 0 || static_cast<std::uint64_t>(value) > LargestIn<Width>()) return Stars<Width>();
  return Digits<Width>(static_cast<std::uint64_t>(value), fill);
}

// A real rounded to a whole number (halves away from zero) in a picture of
// Width digits: 0 .. 10^Width - 1, else stars (NaN and infinities too).
template <std::size_t Width>
FixedText<Width> RoundedPicture(double value, char fill) {
  const double r = RoundedOrNegative(value);
  if (!(r >= 0.0 && r <= static_cast<double>(LargestIn<Width>()))) return Stars<Width>();
  return Digits<Width>(static_cast<std::uint64_t>(r), fill);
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
