// Fixed-width text: blank-padded on the right. Assignment pads with blanks or
// cuts at the width; trailing blanks never count (Clip).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace daykit::runtime {

// Letter case of ASCII letters alone, whatever the host's locale.
constexpr char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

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

// Leading blanks moved to the end; the length stays.
std::string LeftJustify(std::string_view text);

}  // namespace daykit::runtime
