// Input echoed in messages: what reaches the terminal is printable ASCII or
// well-formed UTF-8, and the escapes give back the bytes that were there.
#include "programs/daykit/printable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace daykit::host {
namespace {

// Decodes \xHH, \t and \r; any other byte stands for itself.
std::string Unescaped(const std::string& shown) {
  std::string bytes;
  for (std::size_t k = 0; k < shown.size(); ++k) {
    if (shown[k] == '\\' && k + 1 < shown.size() && shown[k + 1] == 't') {
      bytes += '\t';
      ++k;
    } else if (shown[k] == '\\' && k + 1 < shown.size() && shown[k + 1] == 'r') {
      bytes += '\r';
      ++k;
    } else if (shown[k] == '\\' && k + 3 < shown.size() && shown[k + 1] == 'x') {
      bytes += static_cast<char>(std::stoi(shown.substr(k + 2, 2), nullptr, 16));
      k += 3;
    } else {
      bytes += shown[k];
    }
  }
  return bytes;
}

// UTF-8 of one code point, written out by the textbook rule.
std::string Utf8(std::uint32_t code) {
  std::string out;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code >> 18);
    out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

TEST(Printable, WorkedExamples) {
  const struct {
    std::string text;
    std::string shown;
  } rows[] = {
      {"2024-01-05", "2024-01-05"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\x1b]0;owned\x07\x1b[2J", "\\x1B]0;owned\\x07\\x1B[2J"},
      {"tab\there\r", "tab\\there\\r"},
      {"line\nnext\x7f", "line\\x0Anext\\x7F"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x93\x85", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x93\x85"},
      {"\xc2\x9b"
       "2J",
       "\\xC2\\x9B2J"},                              // C1 CSI, well-formed but a control
      {"\xc2\xa0", "\xc2\xa0"},                      // the first character past C1
      {"\xc0\xaf", "\\xC0\\xAF"},                    // overlong
      {"\xed\xa0\x80", "\\xED\\xA0\\x80"},           // a surrogate
      {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // past U+10FFFF
      {"\xe2\x82", "\\xE2\\x82"},                    // cut short
      {"\xe2\x82x", "\\xE2\\x82x"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Printable(row.text), row.shown) << row.shown;
  }
}

// Random bytes, biased towards the lead and continuation bytes of UTF-8:
// only printable bytes and well-formed characters come out, a second pass
// changes nothing, and unescaping gives the input back.
TEST(Printable, RandomBytesComeOutPrintableAndReversible) {
  std::mt19937 random(20240105);
  const std::uint8_t interesting[] = {0x00, 0x07, 0x09, 0x0A, 0x0D, 0x1B, 0x7F, 0x80, 0x9B, 0xBF,
                                      0xC2, 0xC0, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    const int length = static_cast<int>(random() % 12);
    for (int k = 0; k < length; ++k) {
      const unsigned pick = random() % 3;
      text += static_cast<char>(pick == 0   ? interesting[random() % sizeof interesting]
                                : pick == 1 ? 0x80 + random() % 0x40
                                            : random() % 256);
    }
    if (text.find('\\') != std::string::npos) continue;  // a backslash stands for itself
    const std::string shown = Printable(text);
    ASSERT_EQ(Printable(shown), shown);
    ASSERT_EQ(Unescaped(shown), text);
    for (unsigned char c : shown) {
      ASSERT_TRUE(c >= 0x20 && c != 0x7F) << shown;
    }
    for (std::size_t k = 0; k + 1 < shown.size(); ++k) {
      const auto c = static_cast<unsigned char>(shown[k + 1]);
      ASSERT_FALSE(static_cast<unsigned char>(shown[k]) == 0xC2 && c < 0xA0) << shown;
    }
  }
}

// Every character from U+00A0 up, bar the surrogates, passes unchanged.
TEST(Printable, EveryCharacterPastTheControlsIsKept) {
  for (std::uint32_t code = 0xA0; code <= 0x10FFFF; ++code) {
    if (code >= 0xD800 && code <= 0xDFFF) continue;
    const std::string text = Utf8(code);
    ASSERT_EQ(Printable(text), text) << std::hex << code;
  }
}

TEST(Printable, CutsFallBetweenCharacters) {
  const std::string text =
      "ab\xe2\x82\xac"
      "c";  // a b EURO c
  const std::size_t expected[] = {0, 1, 2, 2, 2, 5, 6, 6};
  for (std::size_t limit = 0; limit < std::size(expected); ++limit) {
    EXPECT_EQ(CutAtCharacter(text, limit), expected[limit]) << limit;
  }
}

}  // namespace
}  // namespace daykit::host
