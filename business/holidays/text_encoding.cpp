/*
 * Guesses a text's encoding from its first bytes and converts UTF-16 to UTF-8. The caller takes
 * the encoding and mark length from SniffTextStart, skips the mark and passes the rest to
 * Utf16ToUtf8.
 */
#include "business/holidays/text_encoding.h"

#include <cstdint>

namespace daykit::business {

TextStart SniffTextStart(std::string_view head) {
  const auto byte = [&](std::size_t at) {
    // 0x100 is no byte's value, so a missing byte fails each test below, including those for 0 and
    // for less than 0x80.
    return at < head.size() ? static_cast<unsigned char>(head[at]) : 0x100u;
  };
  if (byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) return {Encoding::kUtf8, 3};
  if (byte(0) == 0xFF && byte(1) == 0xFE) return {Encoding::kUtf16LittleEndian, 2};
  if (byte(0) == 0xFE && byte(1) == 0xFF) return {Encoding::kUtf16BigEndian, 2};
  // ASCII written two bytes a character, without a mark: "2\0" or "\0002".
  if (byte(0) != 0 && byte(0) < 0x80 && byte(1) == 0) return {Encoding::kUtf16LittleEndian, 0};
  if (byte(0) == 0 && byte(1) != 0 && byte(1) < 0x80) return {Encoding::kUtf16BigEndian, 0};
  return {};
}

bool Utf16ToUtf8(std::string_view bytes, bool big_endian, std::string& text,
                 std::size_t& bad_line) {
  std::size_t line = 1;
  bad_line = 0;
  text.clear();
  // A starting size of one and a half bytes per unit; the string grows by itself where units from
  // 0x800 up take three.
  text.reserve(bytes.size() / 2 * 3 / 2);
  const auto unit = [&](std::size_t at) -> std::uint32_t {
    // The bool serves as an offset: big-endian has the high byte at `at`, little-endian at `at +
    // 1`.
    const auto hi = static_cast<unsigned char>(bytes[at + !big_endian]);
    const auto lo = static_cast<unsigned char>(bytes[at + big_endian]);
    return std::uint32_t{hi} << 8 | lo;
  };
  const std::size_t whole = bytes.size() & ~std::size_t{1};
  for (std::size_t at = 0; at < whole; at += 2) {
    std::uint32_t c = unit(at);
    if (c >= 0xD800 && c <= 0xDFFF) {
      // Needs both bytes of a second unit before reading it. A low surrogate that comes first
      // fails the 0xDBFF test.
      const bool paired =
          c <= 0xDBFF && at + 3 < whole && unit(at + 2) >= 0xDC00 && unit(at + 2) <= 0xDFFF;
      if (!paired) {
        bad_line = line;
        return false;
      }
      // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
      // low one is then skipped.
      c = 0x10000 + ((c - 0xD800) << 10) + (unit(at + 2) - 0xDC00);
      at += 2;
    }
    if (c == '\n') ++line;
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else if (c < 0x800) {
      // 0xE9 becomes the two bytes C3 A9.
      text += static_cast<char>(0xC0 | c >> 6);
      text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      text += static_cast<char>(0xE0 | c >> 12);
      text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      text += static_cast<char>(0xF0 | c >> 18);
      text += static_cast<char>(0x80 | (c >> 12 & 0x3F));
      text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  // A last byte on its own: the file was cut inside a character.
  if (whole != bytes.size()) bad_line = line;
  // Lines count from 1, so 0 can stand for no fault.
  return bad_line == 0;
}

}  // namespace daykit::business
