// The run-time's text operations that the library itself does not use, for
// the tests: comparison by the fixed-width rules, substrings and positions.
#pragma once

#include <cstddef>
#include <string_view>

#include "runtime/values/text.h"

namespace daykit::runtime {

// Pads the shorter side with blanks, then compares by character code:
// negative, 0 or positive.
int CompareText(std::string_view a, std::string_view b);

inline bool TextEquals(std::string_view a, std::string_view b) {
  return CompareText(a, b) == 0;
}

// Characters start .. start + length - 1 (1-based), clipped to the text.
std::string_view Substring(std::string_view text, std::size_t start, std::size_t length);

// 1-based position of the first needle in text, 0 when absent.
std::size_t Position(std::string_view text, std::string_view needle);

}  // namespace daykit::runtime
