// The resources built into the edition: the descriptions parse, every window
// the popups prepare is there, and the icons are well-formed 32 x 32 images of
// 16 colours.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "runtime/edition.h"
#include "runtime/window_services/resources.h"
#include "runtime/window_services/window_description.h"

namespace daykit::runtime {
namespace {

// The identifiers are compared as a whole vector, so their number and order are fixed too: a
// window added to the description must be added here at the same position.
TEST(EmbeddedResources, DescriptionsParseWithoutError) {
  std::string_view text = EmbeddedResource("ASSORT_RSC");
  ASSERT_FALSE(text.empty());
  ParseResult r = ParseDescriptions(text, "ASSORT_RSC");
  ASSERT_EQ(r.error, "");
  std::vector<std::string> ids;
  for (const WindowDescription& w : r.windows) {
    EXPECT_EQ(w.module, "DayKit$assort") << w.id;
    ids.push_back(w.id);
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"CCALENDAR$SCREEN", "CALCULATOR$SCREEN"}));
}

TEST(EmbeddedResources, FindWindowMatchesModuleAndIdentifierExactly) {
  auto calendar = FindWindow("DayKit$assort", "CCALENDAR$SCREEN");
  ASSERT_TRUE(calendar);
  EXPECT_EQ(calendar->title, "Calendar");
  auto calculator = FindWindow("DayKit$assort", "CALCULATOR$SCREEN");
  ASSERT_TRUE(calculator);
  EXPECT_EQ(calculator->title, "Calculator");
  EXPECT_EQ(calculator->width, kEdition16 ? 219 : 138);
  // Each pair is wrong in one respect only: the identifier's case, the module's case, an
  // identifier cut short, an empty module.
  for (auto [module, id] :
       {std::pair{"DayKit$assort", "ccalendar$screen"},
        std::pair{"daykit$assort", "CCALENDAR$SCREEN"}, std::pair{"DayKit$assort", "CCALENDAR"},
        std::pair{"", "CCALENDAR$SCREEN"}}) {
    EXPECT_FALSE(FindWindow(module, id)) << module << " " << id;
  }
}

TEST(EmbeddedResources, UnknownNamesGiveNothing) {
  // Near misses of real names: lower case, a dot for the underscore, a trailing blank.
  for (std::string_view name : {"", "assort_rsc", "CALEND.ICO", "ASSORT_RSC "}) {
    EXPECT_TRUE(EmbeddedResource(name).empty()) << name;
  }
}

// The quoted strings of an XPM text, in order.
std::vector<std::string> XpmStrings(std::string_view text) {
  std::vector<std::string> out;
  // The search resumes past the closing quote, so that quote is not taken for the next opening
  // one. In "ab", "c" the quotes at 0 and 3 give ab, and the search goes on from 4.
  for (std::size_t i = 0; (i = text.find('"', i)) != std::string_view::npos;) {
    std::size_t end = text.find('"', i + 1);
    // An unclosed quote ends the scan and its fragment is dropped.
    if (end == std::string_view::npos) break;
    out.emplace_back(text.substr(i + 1, end - i - 1));
    i = end + 1;
  }
  return out;
}

TEST(EmbeddedResources, IconsAreWellFormed32By32ImagesOf16Colours) {
  std::set<std::string> images;
  ParseResult r = ParseDescriptions(EmbeddedResource("ASSORT_RSC"), "ASSORT_RSC");
  ASSERT_EQ(r.error, "");
  for (const WindowDescription& w : r.windows) {
    SCOPED_TRACE(w.id);
    std::string_view text = EmbeddedResource(w.icon);
    ASSERT_FALSE(text.empty()) << w.icon;
    EXPECT_EQ(text.substr(0, 9), "/* XPM */");
    std::vector<std::string> s = XpmStrings(text);
    // One header, 16 colour lines and 32 pixel rows. This must stop the test on failure, since the
    // loops below index up to s[48].
    ASSERT_EQ(s.size(), 1u + 16u + 32u);
    EXPECT_EQ(s[0], "32 32 16 1");
    std::set<char> colours;
    for (int i = 1; i <= 16; ++i) {
      // One pixel character, " c " and at least one character of colour value.
      ASSERT_GE(s[i].size(), 5u);
      EXPECT_EQ(s[i].substr(1, 3), " c ") << s[i];
      // The set filled here is the palette that the pixel rows are checked against.
      EXPECT_TRUE(colours.insert(s[i][0]).second) << "colour defined twice: " << s[i];
    }
    for (int row = 0; row < 32; ++row) {
      // Rows follow the header and the 16 colours, so row 0 is s[17] and row 31 is s[48].
      const std::string& pixels = s[17 + row];
      ASSERT_EQ(pixels.size(), 32u) << "row " << row;
      for (char p : pixels) EXPECT_TRUE(colours.count(p)) << "row " << row << " pixel " << p;
    }
    // Whole texts are kept, so two windows with identical images would leave just one entry.
    images.insert(std::string(text));
  }
  EXPECT_EQ(images.size(), 2u);  // the calendar and the calculator have their own images
  EXPECT_FALSE(EmbeddedResource("CALEND_ICO").empty());
  EXPECT_FALSE(EmbeddedResource("CALC_ICO").empty());
}

}  // namespace
}  // namespace daykit::runtime
