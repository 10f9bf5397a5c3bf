// Fixed-width text: blank-padded on the right. Assignment pads with blanks or
// cuts at the width; comparison ignores trailing blanks and counts letter case.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace daykit::runtime {

template <std::size_t Width>
struct FixedText {
  char chars[Width];

  static constexpr std::size_t width = Width;
  std::string_view view() const { return {chars, Width}; }
};

// Blank-padded copy of text, cut after Width characters.
template <std::size_t Width>
FixedText<Width> MakeText(std::string_view text) {
  FixedText<Width> out;
  for (std::size_t i = 0; i < Width; ++i) out.chars[i] = i < text.size() ? text[i] : ' ';
  return out;
}

template <std::size_t Width>
void Assign(FixedText<Width>& target, std::string_view text) {
  target = MakeText<Width>(text);
}

// text without its trailing blanks.
std::string_view Clip(std::string_view text);

// Length of text without its trailing blanks.
std::size_t ClippedLength(std::string_view text);

// True when nothing is left after clipping trailing blanks.
bool IsEmptyText(std::string_view text);

// Pads the shorter side with blanks, then compares by character code:
// negative, 0 or positive.
int CompareText(std::string_view a, std::string_view b);

inline bool TextEquals(std::string_view a, std::string_view b) {
  return CompareText(a, b) == 0;
}

// Leading blanks moved to the end; the length stays.
std::string LeftJustify(std::string_view text);

// Characters start .. start + length - 1 (1-based), clipped to the text.
std::string_view Substring(std::string_view text, std::size_t start, std::size_t length);

// 1-based position of the first needle in text, 0 when absent.
std::size_t Position(std::string_view text, std::string_view needle);

}  // namespace daykit::runtime
