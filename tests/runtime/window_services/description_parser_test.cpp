// The description parser: what a well-formed window gives, and a message with
// file and line for each way a description can be malformed.
#include <gtest/gtest.h>

#include <string>

#include "runtime/window_services/window_description.h"

namespace daykit::runtime {
namespace {

// A small well-formed window; the error cases below change one line of it.
constexpr std::string_view kGood = R"(# sketch
window   TEST$SCREEN
module   Mod$one
title    "A \"test\" window"
icon     TEST.ICO
size     100 50
font     "Some Face" 9 700
bound    2

#  no  kind       x    y    w    h  caption   options
    1  button     1    2   30   14  "&Go"     default
    2  variable   5    6    -    -  -         picture=S15 textcolour=0x00C0C0C0
    -  label      7    8   16   10  "Lbl"     align=right # a trailing comment
    -  group      9   10   40   40  "Grp"
    3  button    11   12   20   14  "In"      in-group
    4  list      13   14   20   20  -
    5  box       15   16   10   10  -         colour=0x80000001
    6  button    17   18   20   14  "E&xit"   close face="Other" size=10 weight=400
end
)";

// The sample uses each control kind and leaves some fields out, so both the values read and the
// defaults are checked.
TEST(DescriptionParser, ReadsEveryFieldOfAWellFormedWindow) {
  ParseResult r = ParseDescriptions(kGood, "good.window");
  // Fatal, so that a refused sample shows the parser's message and the test stops before it
  // indexes an empty list.
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.windows.size(), 1u);
  const WindowDescription& w = r.windows[0];
  EXPECT_EQ(w.id, "TEST$SCREEN");
  EXPECT_EQ(w.module, "Mod$one");
  // The backslashes belong to the description, as kGood is a raw string; the parser has to turn
  // each \" into a plain quote.
  EXPECT_EQ(w.title, "A \"test\" window");
  EXPECT_EQ(w.icon_file, "TEST.ICO");
  // The description gives only the file name; the icon's name is derived from it, with the dot
  // turned into an underscore.
  EXPECT_EQ(w.icon, "TEST_ICO");
  EXPECT_EQ(w.width, 100);
  EXPECT_EQ(w.height, 50);
  ASSERT_TRUE(w.font);
  EXPECT_EQ(w.font->face, "Some Face");
  EXPECT_EQ(w.font->size, 9);
  EXPECT_EQ(w.font->weight, 700);
  EXPECT_FALSE(w.font->colour);
  EXPECT_EQ(w.bound_variables, 2);
  EXPECT_EQ(w.file, "good.window");
  // The line of the 'window' keyword, not of the comment that opens the text. Errors about the
  // window as a whole point to this line.
  EXPECT_EQ(w.line, 2);
  // Also guards the loop below, which indexes expected by the same i and would run past its eight
  // rows.
  ASSERT_EQ(w.controls.size(), 8u);

  // One row for each control, in the order of the text. A '-' reads as number 0, as size -1 or as
  // an empty caption, depending on its column. The list shows a variable as well as control 2
  // does, which makes up the 'bound 2' of the header.
  struct Expected {
    ControlKind kind;
    int number, x, y, width, height;
    const char* caption;
    bool shows_variable;
    int group;
    int line;
  };
  const Expected expected[] = {
      {ControlKind::Button, 1, 1, 2, 30, 14, "&Go", false, 0, 11},
      {ControlKind::VariableText, 2, 5, 6, -1, -1, "", true, 0, 12},
      {ControlKind::Text, 0, 7, 8, 16, 10, "Lbl", false, 0, 13},
      {ControlKind::GroupFrame, 0, 9, 10, 40, 40, "Grp", false, 0, 14},
      {ControlKind::Button, 3, 11, 12, 20, 14, "In", false, 4, 15},
      {ControlKind::List, 4, 13, 14, 20, 20, "", true, 0, 16},
      {ControlKind::Box, 5, 15, 16, 10, 10, "", false, 0, 17},
      {ControlKind::Button, 6, 17, 18, 20, 14, "E&xit", false, 0, 18},
  };
  for (std::size_t i = 0; i < w.controls.size(); ++i) {
    // Names the row in each failure, as the checks below look the same for every control.
    SCOPED_TRACE(i);
    const ControlDescription& c = w.controls[i];
    EXPECT_EQ(c.kind, expected[i].kind);
    EXPECT_EQ(c.number, expected[i].number);
    EXPECT_EQ(c.x, expected[i].x);
    EXPECT_EQ(c.y, expected[i].y);
    EXPECT_EQ(c.width, expected[i].width);
    EXPECT_EQ(c.height, expected[i].height);
    EXPECT_EQ(c.caption, expected[i].caption);
    EXPECT_EQ(c.shows_variable, expected[i].shows_variable);
    // A group of 0 means none. The in-group button gets 4, the one-based place of the frame in the
    // list (index 3), since the frame itself has number 0.
    EXPECT_EQ(c.group, expected[i].group);
    EXPECT_EQ(c.line, expected[i].line);
  }
  EXPECT_TRUE(w.controls[0].is_default);
  EXPECT_EQ(w.controls[1].picture, "S15");
  // A text colour alone is enough to give the control a font; its empty face and size 0 show that
  // these were not set.
  ASSERT_TRUE(w.controls[1].font);
  EXPECT_EQ(w.controls[1].font->face, "");
  EXPECT_EQ(w.controls[1].font->size, 0);
  EXPECT_EQ(w.controls[1].font->colour, 0x00C0C0C0u);
  EXPECT_EQ(w.controls[2].align, TextAlign::Right);
  // Left is what a control gets when it has no align option.
  EXPECT_EQ(w.controls[1].align, TextAlign::Left);
  EXPECT_EQ(w.controls[6].colour, 0x80000001u);
  EXPECT_TRUE(w.controls[7].close_action);
  ASSERT_TRUE(w.controls[7].font);
  EXPECT_EQ(w.controls[7].font->face, "Other");
  EXPECT_EQ(w.controls[7].font->size, 10);
  EXPECT_EQ(w.controls[7].font->weight, 400);
  // Checked over all controls, so that an option read on one line cannot leak into the next.
  for (std::size_t i = 0; i < w.controls.size(); ++i) {
    EXPECT_EQ(w.controls[i].is_default, i == 0);
    EXPECT_EQ(w.controls[i].close_action, i == 7);
  }
}

// kGood with its line `line` (1-based) replaced by `text`.
std::string WithLine(int line, std::string_view text) {
  // Works on a copy and keeps the line count, so the line numbers in the expected messages can be
  // read straight off kGood. A line number outside the text changes nothing, and the case then
  // fails because no error comes back.
  std::string out;
  std::string_view rest = kGood;
  for (int n = 1; !rest.empty(); ++n) {
    // Without a further line end, eol is npos: substr then takes the whole rest, and the next
    // statement empties rest, which ends the loop.
    std::size_t eol = rest.find('\n');
    std::string_view current = rest.substr(0, eol);
    rest = eol == std::string_view::npos ? std::string_view() : rest.substr(eol + 1);
    out += n == line ? text : current;
    // Added to the replacement too, so a replacement is written without a line end. As kGood ends
    // in a line end itself, no extra line appears at the bottom.
    out += '\n';
  }
  return out;
}

struct BadCase {
  int line;           // the line of kGood replaced
  const char* text;   // what replaces it
  const char* error;  // the whole message expected
};

// Each BadCase becomes a test of its own, so one wrong message does not hide the others.
class MalformedDescription : public ::testing::TestWithParam<BadCase> {};

TEST_P(MalformedDescription, IsRejectedWithFileAndLine) {
  const BadCase& c = GetParam();
  // Only one line differs from a text that parses, so the error can come from nothing else.
  ParseResult r = ParseDescriptions(WithLine(c.line, c.text), "bad.window");
  // The whole message is compared, position included; a change of wording in the parser has to be
  // made here as well.
  EXPECT_EQ(r.error, c.error);
  // A refused text gives no windows at all, not even the part read before the error.
  EXPECT_TRUE(r.windows.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedDescription,
    ::testing::Values(
        BadCase{11, "    1  buton  1 2 30 14 \"&Go\"",
                "bad.window:11: unknown control kind 'buton'"},
        BadCase{11, "    1  button 1 2 3O 14 \"&Go\"", "bad.window:11: bad number '3O'"},
        BadCase{11, "    1  button 1 -2 30 14 \"&Go\"", "bad.window:11: bad number '-2'"},
        BadCase{11, "    1  button 1 99999 30 14 \"&Go\"", "bad.window:11: bad number '99999'"},
        BadCase{6, "size     100 x", "bad.window:6: bad number 'x'"},
        BadCase{6, "size     0 50", "bad.window:6: a window needs a width and a height above 0"},
        BadCase{17, "    5  box 15 16 10 10 - colour=0xZZ", "bad.window:17: bad number '0xZZ'"},
        BadCase{17, "    5  box 15 16 10 10 - colour=0x123456789",
                "bad.window:17: bad number '0x123456789'"},
        // Numbers follow the order of the lines.
        BadCase{11, "    2  button 1 2 30 14 \"&Go\"",
                "bad.window:11: control number 2 out of order; expected 1"},
        BadCase{15, "    4  button 11 12 20 14 \"In\"",
                "bad.window:15: control number 4 out of order; expected 3"},
        BadCase{11, "    -  button 1 2 30 14 \"&Go\"", "bad.window:11: a button carries a number"},
        BadCase{13, "    3  label 7 8 16 10 \"Lbl\"",
                "bad.window:13: a label carries no number; write '-'"},
        // The bound-variable count against the controls that show one.
        BadCase{8, "bound    1",
                "bad.window:8: window 'TEST$SCREEN' declares 1 bound variables but 2 controls "
                "show one"},
        BadCase{8, "#", "bad.window:2: window 'TEST$SCREEN' has no 'bound' count"},
        BadCase{3, "#", "bad.window:2: window 'TEST$SCREEN' has no module"},
        BadCase{6, "#", "bad.window:2: window 'TEST$SCREEN' has no size"},
        BadCase{19, "#", "bad.window:2: window 'TEST$SCREEN' has no end"},
        // Header lines.
        BadCase{4, "title    unquoted", "bad.window:4: the title must be quoted"},
        BadCase{4, "titel    \"x\"", "bad.window:4: unknown keyword 'titel'"},
        BadCase{5, "module   Mod$one", "bad.window:5: 'module' given twice"},
        BadCase{7, "font     Face 9 700",
                "bad.window:7: 'font' takes a quoted face, a size and a weight"},
        BadCase{16, "bound 2", "bad.window:16: 'bound' must come before the controls"},
        BadCase{4, "title    \"open", "bad.window:4: unterminated quoted text"},
        BadCase{1, "control 1", "bad.window:1: expected 'window' or 'source', found 'control'"},
        // Control lines.
        BadCase{11, "    1  button 1 2 30",
                "bad.window:11: a control needs number, kind, x, y, "
                "width, height and caption"},
        BadCase{11, "    1  button 1 2 30 - \"&Go\"",
                "bad.window:11: give both width and height, or neither"},
        BadCase{11, "    1  button 1 2 30 14 Go",
                "bad.window:11: the caption must be quoted, or "
                "'-' for none"},
        BadCase{11, "    1  button 1 2 30 14 \"&Go\" bold", "bad.window:11: unknown option 'bold'"},
        BadCase{11, "    1  button 1 2 30 14 \"&Go\" picture=S1",
                "bad.window:11: option 'picture' does not apply to a button"},
        BadCase{11, "    1  button 1 2 30 14 \"&Go\" default=1",
                "bad.window:11: option 'default' takes no value"},
        BadCase{18, "    6  button 17 18 20 14 \"E&xit\" close default",
                "bad.window:18: a second default button; the first is on line 11"},
        BadCase{13, "    -  label 7 8 16 10 \"Lbl\" close",
                "bad.window:13: option 'close' does not apply to a label"},
        BadCase{13, "    -  label 7 8 16 10 \"Lbl\" in-group",
                "bad.window:13: 'in-group' with no group frame above it"},
        BadCase{13, "    -  label 7 8 16 10 \"Lbl\" align=middle",
                "bad.window:13: alignment 'middle' is not left, centre or right"},
        BadCase{11, "    1  button 1 2 30 14 \"&Go\" align=right",
                "bad.window:11: option 'align' does not apply to a button"},
        BadCase{17, "    5  box 15 16 10 10 - colour",
                "bad.window:17: option 'colour' needs a value"},
        BadCase{17, "    5  box 15 16 10 10 - size=8",
                "bad.window:17: option 'size' does not apply to a box"},
        BadCase{12, "    2  variable 5 6 - - - picture=", "bad.window:12: empty picture"},
        BadCase{19, "end now", "bad.window:19: 'end' takes nothing after it"},
        BadCase{19, "window NEXT$SCREEN", "bad.window:2: window 'TEST$SCREEN' has no end"}));

TEST(DescriptionParser, RejectsADuplicateWindowInTheSameModule) {
  std::string twice = std::string(kGood) + std::string(kGood);
  ParseResult r = ParseDescriptions(twice, "two.window");
  EXPECT_EQ(r.error,
            "two.window:21: duplicate window identifier 'TEST$SCREEN' in module 'Mod$one' (first "
            "at two.window:2)");
}

TEST(DescriptionParser, KeepsWindowsOfTheSameNameInOtherModules) {
  std::string other(kGood);
  // The new name has the same length, and only the module changes; the pair of module and
  // identifier has to be unique, not the identifier alone.
  other.replace(other.find("Mod$one"), 7, "Mod$two");
  ParseResult r = ParseDescriptions(std::string(kGood) + other, "two.window");
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.windows.size(), 2u);
  EXPECT_EQ(r.windows[1].module, "Mod$two");
  EXPECT_EQ(r.windows[1].controls[0].number, 1);  // numbering starts again
}

// A joined resource names the file and the line each part came from.
TEST(DescriptionParser, SourceLinesRestartFileAndLine) {
  std::string joined = "source first.window\n" + std::string(kGood) + "source second.window\n" +
                       WithLine(12, "    2  variable 5 6 - - - colour=1");
  ParseResult r = ParseDescriptions(joined, "ASSORT_RSC");
  // The resource name passed in gives way to the name from the 'source' line. A variable takes
  // 'textcolour'; plain 'colour' is refused.
  EXPECT_EQ(r.error, "second.window:12: option 'colour' does not apply to a variable");

  std::string dup =
      "source first.window\n" + std::string(kGood) + "source second.window\n" + std::string(kGood);
  // Both places carry their own file name, so a window has to remember the source it came from
  // after the parser has moved on to the next one.
  EXPECT_EQ(ParseDescriptions(dup, "ASSORT_RSC").error,
            "second.window:2: duplicate window identifier 'TEST$SCREEN' in module 'Mod$one' "
            "(first at first.window:2)");
}

// No window is a valid result, not an error. The samples include an indented comment, a last line
// without a line end, and a carriage return, which has to count as a blank.
TEST(DescriptionParser, TakesEmptyAndCommentOnlyTextAsNoWindows) {
  for (std::string_view text : {"", "\n\n", "# only a comment\n   # and another", "\r\n \t\n"}) {
    ParseResult r = ParseDescriptions(text, "empty.window");
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(r.windows.empty());
  }
}

}  // namespace
}  // namespace daykit::runtime
