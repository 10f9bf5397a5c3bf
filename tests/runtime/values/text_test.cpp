/*
 * Covers the text helpers, in which trailing blanks do not count and fixed-width texts are padded
 * with blanks. Positions start at 1, which leaves 0 free to mean "not found".
 */
#include "runtime/values/text.h"

#include <gtest/gtest.h>

#include "testing/text_operations.h"

namespace daykit::runtime {
namespace {

int Sign(int x) {
  return (x > 0) - (x < 0);
}

TEST(Text, CompareIgnoresTrailingBlanksAndCountsCase) {
  struct Case {
    const char* a;
    const char* b;
    int order;
  } cases[] = {
      {"A", "A", 0},     {"A", "A   ", 0},   {"", "   ", 0}, {"A", "a", -1},
      {"a", "A", 1},     {"A", "AB", -1},    {"AB", "A", 1}, {"A", "", 1},
      {"", "A", -1},     {"A\x01", "A", -1},  // below a blank: shorter side reads as blanks
      {"A\xE9", "A", 1},                      // character codes are unsigned
      {" A", "A", -1},                        // leading blanks count
  };
  for (const Case& c : cases) {
    // Only the sign of CompareText is checked, so its size may change. TextEquals has to agree
    // with it in each case.
    EXPECT_EQ(Sign(CompareText(c.a, c.b)), c.order) << '"' << c.a << "\" \"" << c.b << '"';
    EXPECT_EQ(TextEquals(c.a, c.b), c.order == 0);
  }
}

TEST(Text, AssignmentPadsOrCuts) {
  EXPECT_EQ(MakeText<5>("ab").view(), "ab   ");
  EXPECT_EQ(MakeText<3>("abcdef").view(), "abc");
  FixedText<4> t = MakeText<4>("wxyz");
  // The blanks must cover the whole width, or letters of "wxyz" would remain.
  Assign(t, "");
  EXPECT_EQ(t.view(), "    ");
}

TEST(Text, Operations) {
  EXPECT_EQ(Clip("ab  "), "ab");
  EXPECT_EQ(Clip("   "), "");
  // Only the trailing blanks go: of six characters, the leading and the inner blank still count.
  EXPECT_EQ(ClippedLength(" a b  "), 4u);
  EXPECT_TRUE(IsEmptyText("    "));
  EXPECT_TRUE(IsEmptyText(""));
  EXPECT_FALSE(IsEmptyText(" x"));
  // The leading blanks move to the end, so the length stays 7.
  EXPECT_EQ(LeftJustify("   12.5"), "12.5   ");
  EXPECT_EQ(LeftJustify("    "), "    ");
  EXPECT_EQ(Substring("abcdef", 2, 3), "bcd");
  // A length past the end is cut to what is there; a start outside the text gives an empty result.
  EXPECT_EQ(Substring("abcdef", 5, 10), "ef");
  EXPECT_EQ(Substring("abcdef", 0, 2), "");
  EXPECT_EQ(Substring("abcdef", 7, 1), "");
  EXPECT_EQ(Position("12.50", "."), 3u);
  EXPECT_EQ(Position("1250", "."), 0u);
  EXPECT_EQ(Position("abcabc", "ca"), 3u);
}

}  // namespace
}  // namespace daykit::runtime
