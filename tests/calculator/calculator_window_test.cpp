// The parsed calculator window of the edition under test, control by control.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "runtime/edition.h"
#include "runtime/window_services/window_description.h"
#include "tests/calculator/button_names.h"

namespace daykit::calculator::testkit {
namespace {

using runtime::ControlDescription;
using runtime::ControlKind;
using runtime::WindowDescription;

// Checks the window description found for the calculator against a table of expected controls,
// then checks groups, captions, bindings and flags on it. The 32-bit table is the base, and the
// 16-bit one is made by patching a copy. The 16-bit tape list takes number 4 and pushes later
// controls up by one, so tests ask Control or ControlFor for button numbers instead of fixing
// them. Position and number also part at the group frame, which takes a position but no number.
struct Placed {
  ControlKind kind;
  int x, y, width, height;  // -1: natural size
  const char* caption;      // buttons and the group frame
};

// The 32-bit window in description order; the group frame stands before the
// memory buttons.
const Placed kWindow32[] = {
    {ControlKind::Box, 2, 1, 134, 22, ""},
    {ControlKind::VariableText, 26, 6, -1, -1, ""},
    {ControlKind::VariableText, 42, 6, 80, 10, ""},
    {ControlKind::Box, 2, 25, 134, 118, ""},
    {ControlKind::Button, 5, 109, 24, 14, "&C"},
    {ControlKind::Button, 33, 109, 24, 14, "Cop&y"},
    {ControlKind::Button, 65, 109, 16, 14, "Po&w"},
    {ControlKind::GroupFrame, 85, 28, 44, 78, "Mem"},
    {ControlKind::Button, 89, 40, 36, 14, "+ Mem"},
    {ControlKind::Button, 89, 56, 36, 14, "- Mem"},
    {ControlKind::Button, 89, 72, 36, 14, "&Flush"},
    {ControlKind::Button, 89, 88, 36, 14, "&Recall"},
    {ControlKind::Button, 5, 125, 24, 14, "C&E"},
    {ControlKind::Button, 33, 125, 24, 14, "&Paste"},
    {ControlKind::Button, 65, 125, 16, 14, "S&qrt"},
    {ControlKind::Button, 6, 28, 16, 14, "7"},
    {ControlKind::Button, 26, 28, 16, 14, "8"},
    {ControlKind::Button, 46, 28, 16, 14, "9"},
    {ControlKind::Button, 66, 28, 16, 14, "+"},
    {ControlKind::Button, 6, 44, 16, 14, "4"},
    {ControlKind::Button, 26, 44, 16, 14, "5"},
    {ControlKind::Button, 46, 44, 16, 14, "6"},
    {ControlKind::Button, 66, 44, 16, 14, "-"},
    {ControlKind::Button, 6, 60, 16, 14, "1"},
    {ControlKind::Button, 26, 60, 16, 14, "2"},
    {ControlKind::Button, 46, 60, 16, 14, "3"},
    {ControlKind::Button, 66, 60, 16, 14, "*"},
    {ControlKind::Button, 6, 76, 36, 14, "0"},
    {ControlKind::Button, 46, 76, 16, 14, "."},
    {ControlKind::Button, 66, 76, 16, 14, "/"},
    {ControlKind::Button, 85, 107, 44, 32, "E&xit"},
    {ControlKind::Button, 6, 92, 56, 14, "="},
    {ControlKind::Button, 66, 92, 16, 14, "&Neg"},
};

// The 16-bit window: the same with its own widths, short memory captions and
// the tape list after the display.
std::vector<Placed> Window16() {
  // The indexes below are positions in the 32-bit table: 7 is the group frame, 8 to 11 the memory
  // buttons and 30 Exit.
  std::vector<Placed> w(std::begin(kWindow32), std::end(kWindow32));
  w[0].width = 120;
  // Flag and display both move 15 units left, from 26 to 11 and from 42 to 27, which keeps their
  // distance.
  w[1].x = 11;
  w[2].x = 27;
  w[3].width = 120;
  w[7].width = 28;
  const char* memory[] = {"M+", "M-", "MC", "MR"};
  for (int i = 0; i < 4; ++i) {
    w[8 + i].width = 20;
    w[8 + i].caption = memory[i];
  }
  w[30].width = 28;
  // Has to come after the patches above: inserting at position 3 moves everything behind it, so
  // the frame goes from 7 to 8.
  w.insert(w.begin() + 3, Placed{ControlKind::List, 125, 2, 93, 140, ""});
  return w;
}

std::vector<Placed> Expected() {
  if (kEdition16) return Window16();
  return std::vector<Placed>(std::begin(kWindow32), std::end(kWindow32));
}

WindowDescription Calculator() {
  std::optional<WindowDescription> w = runtime::FindWindow("DayKit$assort", "CALCULATOR$SCREEN");
  // Throwing makes the calling test fail with a message instead of dereferencing an empty
  // optional.
  if (!w) throw std::runtime_error("no calculator window");
  return *w;
}

// The pointer leads into w.controls, so the description must outlive it; callers keep theirs in a
// local. It is null when no control has the number, while 0 would find the group frame, which is
// unnumbered.
const ControlDescription* Numbered(const WindowDescription& w, int number) {
  for (const ControlDescription& c : w.controls) {
    if (c.number == number) return &c;
  }
  return nullptr;
}

TEST(CalculatorWindow, Frame) {
  const WindowDescription w = Calculator();
  EXPECT_EQ(w.title, "Calculator");
  EXPECT_EQ(w.icon, "CALC_ICO");
  // The wider 16-bit window makes room for the tape list, which runs from 125 to 125 + 93 = 218.
  EXPECT_EQ(w.width, kEdition16 ? 219 : 138);
  EXPECT_EQ(w.height, 144);
  EXPECT_FALSE(w.font.has_value());
}

TEST(CalculatorWindow, ControlsInDescriptionOrder) {
  const WindowDescription w = Calculator();
  const std::vector<Placed> expected = Expected();
  // Stops on a length mismatch, because the loop indexes both lists with the same i.
  ASSERT_EQ(w.controls.size(), expected.size());
  int next_number = 1;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const ControlDescription& c = w.controls[i];
    const Placed& e = expected[i];
    SCOPED_TRACE(testing::Message() << "control at " << i << " [" << c.caption << "]");
    EXPECT_EQ(c.kind, e.kind);
    EXPECT_EQ(c.x, e.x);
    EXPECT_EQ(c.y, e.y);
    EXPECT_EQ(c.width, e.width);
    EXPECT_EQ(c.height, e.height);
    if (e.kind == ControlKind::Button || e.kind == ControlKind::GroupFrame) {
      EXPECT_EQ(c.caption, e.caption);
    }
    // Numbered 1..n without a gap; the group frame carries no number.
    if (e.kind == ControlKind::GroupFrame) {
      EXPECT_EQ(c.number, 0);
    } else {
      // The counter advances only here, so the control after the frame continues the sequence: in
      // the 32-bit window position 6 has number 7 and position 8 has number 8.
      EXPECT_EQ(c.number, next_number++);
    }
  }
  // The counter ends one past the last number. The 32-bit table has 33 entries and the 16-bit one
  // 34, each less the frame.
  EXPECT_EQ(next_number - 1, kEdition16 ? 33 : 32);
  EXPECT_EQ(Numbered(w, 255), nullptr);
}

TEST(CalculatorWindow, MemoryButtonsStandInTheGroup) {
  const WindowDescription w = Calculator();
  int frame = 0;
  for (std::size_t i = 0; i < w.controls.size(); ++i) {
    // A group is named by its frame's position counted from 1, which leaves 0 for "no group": the
    // 32-bit frame at index 7 is group 8, the 16-bit one at index 8 is group 9.
    if (w.controls[i].kind == ControlKind::GroupFrame) frame = static_cast<int>(i) + 1;
  }
  ASSERT_NE(frame, 0);
  for (const char* name : {"M+", "M-", "MC", "MR"}) {
    const ControlDescription* c = Numbered(w, Control(name));
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->group, frame) << name;
  }
  for (const ControlDescription& c : w.controls) {
    // Relies on the four memory buttons having consecutive numbers, 8 to 11 in the 32-bit window
    // and 9 to 12 in the 16-bit one. The frame, numbered 0, falls outside and must itself have no
    // group.
    const bool memory = c.number >= Control("M+") && c.number <= Control("MR");
    if (!memory) {
      EXPECT_EQ(c.group, 0) << c.caption;
    }
  }
}

// Each button's caption stands on the number the popup acts on.
TEST(CalculatorWindow, CaptionsOnTheirNumbers) {
  const WindowDescription w = Calculator();
  // Goes from name to number to caption, so a control inserted or moved in the description shows
  // up here as a caption on the wrong number.
  for (const ButtonName& b : kButtonNames) {
    const ControlDescription* c = Numbered(w, ControlFor(b));
    ASSERT_NE(c, nullptr) << b.name;
    EXPECT_EQ(c->kind, ControlKind::Button) << b.name;
    EXPECT_EQ(c->caption, CaptionFor(b)) << b.name;
  }
}

TEST(CalculatorWindow, BoundVariablesAndButtonFlags) {
  const WindowDescription w = Calculator();
  // The numbers are gathered over all controls and compared as whole lists, so a second default or
  // closing button fails as surely as a missing one.
  std::vector<int> bound, closing, defaults;
  for (const ControlDescription& c : w.controls) {
    if (c.shows_variable) bound.push_back(c.number);
    if (c.close_action) closing.push_back(c.number);
    if (c.is_default) defaults.push_back(c.number);
  }
  // Flag and display are 2 and 3 in both editions; the 16-bit tape list adds 4.
  const std::vector<int> expected_bound =
      kEdition16 ? std::vector<int>{2, 3, 4} : std::vector<int>{2, 3};
  EXPECT_EQ(bound, expected_bound);
  EXPECT_EQ(w.bound_variables, kEdition16 ? 3 : 2);
  EXPECT_EQ(Numbered(w, 2)->picture, "s1");
  EXPECT_EQ(Numbered(w, 3)->picture, "s20");
  ASSERT_TRUE(Numbered(w, 2)->font.has_value());
  EXPECT_EQ(Numbered(w, 2)->font->colour, 0x00C0C0C0u);
  EXPECT_EQ(Numbered(w, 1)->colour, 0x80000001u);
  // This is the second box, behind the buttons; the tape list before it moves it from 4 to 5.
  EXPECT_EQ(Numbered(w, kEdition16 ? 5 : 4)->colour, 0x00C0C0C0u);
  EXPECT_EQ(closing, std::vector<int>{Control("Exit")});
  EXPECT_EQ(defaults, std::vector<int>{Control("=")});
}

}  // namespace
}  // namespace daykit::calculator::testkit
