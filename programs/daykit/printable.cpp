#include "programs/daykit/printable.h"

#include <cstdint>

namespace daykit::host {
namespace {

// The length of the well-formed UTF-8 sequence for a character of U+00A0 or
// above at text[at], or 0: overlong forms, surrogates, values past U+10FFFF
// and the C1 controls (U+0080..U+009F, which some terminals obey) give 0.
std::size_t SequenceAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[at + k]); };
  const std::uint8_t lead = byte(0);
  std::size_t length = 0;
  std::uint32_t code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xC0u) != 0x80u) return 0;
    code = code << 6 | (byte(k) & 0x3Fu);
  }
  constexpr std::uint32_t kLeast[5] = {0, 0, 0xA0, 0x800, 0x10000};
  if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string Printable(std::string_view text) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto c = static_cast<std::uint8_t>(text[at]);
    if (c >= 0x20 && c < 0x7F) {
      shown += static_cast<char>(c);
      ++at;
    } else if (const std::size_t length = c >= 0x80 ? SequenceAt(text, at) : 0; length > 0) {
      shown.append(text.substr(at, length));
      at += length;
    } else {
      if (c == '\t') {
        shown += "\\t";
      } else if (c == '\r') {
        shown += "\\r";
      } else {
        shown += "\\x";
        shown += kHex[c >> 4];
        shown += kHex[c & 0xF];
      }
      ++at;
    }
  }
  return shown;
}

std::size_t CutAtCharacter(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text.size();
  std::size_t cut = limit;
  // Step back over continuation bytes to the lead byte of the sequence the
  // cut falls in, at most three of them.
  for (std::size_t back = 0; back < 3 && cut > 0; ++back) {
    if ((static_cast<std::uint8_t>(text[cut]) & 0xC0u) != 0x80u) break;
    --cut;
  }
  if ((static_cast<std::uint8_t>(text[cut]) & 0xC0u) == 0x80u) return limit;
  return cut;
}

}  // namespace daykit::host
