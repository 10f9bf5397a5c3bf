// Fixed runs of decimal digits, as the readers of dates and times take them.
#pragma once

#include <cstddef>
#include <string_view>

namespace daykit::runtime {

constexpr bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The value of the `count` digits at text[at], or -1 when the text ends
// first or any of them is not a digit 0..9.
constexpr int DigitsAt(std::string_view text, std::size_t at, std::size_t count) {
  if (at > text.size() || count > text.size() - at) return -1;
  int value = 0;
  for (std::size_t k = at; k < at + count; ++k) {
    if (!IsDigit(text[k])) return -1;
    value = value * 10 + (text[k] - '0');
  }
  return value;
}

}  // namespace daykit::runtime
