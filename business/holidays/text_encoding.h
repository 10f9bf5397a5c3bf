// How a text file's first bytes say it is encoded: a UTF-8 byte-order mark
// (Notepad writes one) is skipped, UTF-16 is told by its mark or, without one,
// by the zero bytes of ASCII text written two bytes a character. The holiday
// reader and the daykit program's batch input both start here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace daykit::business {

enum class Encoding { kUtf8, kUtf16LittleEndian, kUtf16BigEndian };

struct TextStart {
  Encoding encoding = Encoding::kUtf8;
  std::size_t mark_length = 0;  // bytes of the byte-order mark, 0 without one
};

// Reads the first bytes of a file (at least two, where the file has them).
TextStart SniffTextStart(std::string_view head);

// The text of UTF-16 `bytes` (after the mark) as UTF-8. False when they are
// not UTF-16: an odd length or a surrogate without its pair; `bad_line` is
// then the 1-based line of the fault.
bool Utf16ToUtf8(std::string_view bytes, bool big_endian, std::string& text, std::size_t& bad_line);

// "is UTF-16: save it as UTF-8", the advice every reader gives that refuses it.
inline constexpr std::string_view kSaveAsUtf8 =
    "is UTF-16 text: save it as UTF-8 (in Notepad: Save As, Encoding UTF-8)";

}  // namespace daykit::business
