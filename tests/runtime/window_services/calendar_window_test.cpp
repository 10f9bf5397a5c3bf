// The calendar window as the popup relies on it: numbering, the geometry of
// the day grid, the headings over their columns, captions and the close action.
#include <gtest/gtest.h>

#include <string>

#include "runtime/backends/scripted/scripted_backend.h"
#include "runtime/window_services/window_description.h"

namespace daykit::runtime {
namespace {

// Looks the window up afresh for each test and keeps its own copy in w_, so no test depends on
// another.
class CalendarWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    auto found = FindWindow("DayKit$assort", "CCALENDAR$SCREEN");
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on an empty w_.
    ASSERT_TRUE(found);
    w_ = *found;
  }
  // Searches by number, since the unnumbered headings share the vector and shift the indexes.
  // Asking for 0 would give the first heading.
  const ControlDescription& Numbered(int number) const {
    for (const ControlDescription& c : w_.controls) {
      if (c.number == number) return c;
    }
    // The failure is recorded without stopping, and the static blank description gives the caller
    // a valid reference to go on with.
    ADD_FAILURE() << "no control " << number;
    static const ControlDescription none;
    return none;
  }
  WindowDescription w_;
};

TEST_F(CalendarWindow, HasItsFrame) {
  EXPECT_EQ(w_.title, "Calendar");
  EXPECT_EQ(w_.icon, "CALEND_ICO");
  EXPECT_EQ(w_.icon_file, "CALEND.ICO");
  EXPECT_EQ(w_.width, 180);
  EXPECT_EQ(w_.height, 132);
  ASSERT_TRUE(w_.font);
  EXPECT_EQ(w_.font->face, "MS Sans Serif");
  EXPECT_EQ(w_.font->size, 8);
  EXPECT_EQ(w_.font->weight, 700);
  EXPECT_FALSE(w_.font->colour);
  // Matches the one control that shows a variable, number 2.
  EXPECT_EQ(w_.bound_variables, 1);
}

TEST_F(CalendarWindow, NumbersItsControls1To51InOrderAndOnlyTheHeadingsAreUnnumbered) {
  int expected = 1;
  int labels = 0;
  for (const ControlDescription& c : w_.controls) {
    // Headings skip the count, so they may stand anywhere in the list without disturbing the
    // numbers 1 to 51.
    if (c.kind == ControlKind::Text) {
      EXPECT_EQ(c.number, 0);
      ++labels;
      continue;
    }
    // The counter moves on even after a mismatch, so one number out of place does not make all
    // later ones fail.
    EXPECT_EQ(c.number, expected++) << "line " << c.line;
    EXPECT_FALSE(c.font) << c.number;  // every control takes the window's font
    EXPECT_EQ(c.group, 0);
  }
  EXPECT_EQ(expected - 1, 51);
  EXPECT_EQ(labels, 7);
  EXPECT_EQ(w_.controls.size(), 58u);
}

// The 42 day cells, 5 to 46, have a test of their own; these rows are the other nine numbered
// controls.
TEST_F(CalendarWindow, PlacesEveryControlOutsideTheGrid) {
  struct Row {
    int number;
    ControlKind kind;
    int x, y, width, height;
    const char* caption;
  };
  const Row rows[] = {
      {1, ControlKind::Button, 12, 28, 32, 14, "&Today"},
      {2, ControlKind::VariableText, 51, 5, 63, 10, ""},
      {3, ControlKind::Box, 8, 25, 39, 99, ""},
      {4, ControlKind::Box, 48, 25, 124, 99, ""},
      {47, ControlKind::Button, 12, 44, 32, 14, "- Month"},
      {48, ControlKind::Button, 12, 59, 32, 14, "+ Month"},
      {49, ControlKind::Button, 12, 75, 32, 14, "- Year"},
      {50, ControlKind::Button, 12, 90, 32, 14, "+ Year"},
      {51, ControlKind::Button, 12, 106, 32, 14, "E&xit"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.number);
    const ControlDescription& c = Numbered(row.number);
    EXPECT_EQ(c.kind, row.kind);
    EXPECT_EQ(c.x, row.x);
    EXPECT_EQ(c.y, row.y);
    EXPECT_EQ(c.width, row.width);
    EXPECT_EQ(c.height, row.height);
    EXPECT_EQ(c.caption, row.caption);
    // Compared in each row, so a close action on a second button fails as surely as a missing one
    // on 51.
    EXPECT_EQ(c.close_action, row.number == 51);
    EXPECT_FALSE(c.is_default);
    EXPECT_EQ(c.shows_variable, row.number == 2);
  }
  EXPECT_EQ(Numbered(2).picture, "S15");
  EXPECT_EQ(Numbered(3).colour, 0x00FFFF00u);
  EXPECT_EQ(Numbered(4).colour, 0x00FFFF00u);

  // Box 3 surrounds the column of buttons 1 and 47..51.
  const ControlDescription& box = Numbered(3);
  for (int n : {1, 47, 48, 49, 50, 51}) {
    const ControlDescription& b = Numbered(n);
    // The right edges give 12 + 32 = 44 against 8 + 39 = 47; the lowest button ends at 106 + 14 =
    // 120 against 25 + 99 = 124.
    EXPECT_TRUE(b.x >= box.x && b.y >= box.y && b.x + b.width <= box.x + box.width &&
                b.y + b.height <= box.y + box.height)
        << n;
  }
}

TEST_F(CalendarWindow, LaysOutTheDayCellsRowByRowFromSunday) {
  const ControlDescription& grid = Numbered(4);
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < 7; ++c) {
      // Row 0, column 0 is control 5; row 5, column 6 is 5 + 35 + 6 = 46, right before button 47.
      // The formula breaks if the cells are numbered down the columns.
      const ControlDescription& cell = Numbered(5 + 7 * r + c);
      SCOPED_TRACE(cell.number);
      EXPECT_EQ(cell.kind, ControlKind::Button);
      // A step of 17 with a width of 16 leaves a gap of 1 between columns; 16 against 14 leaves 2
      // between rows.
      EXPECT_EQ(cell.x, 51 + 17 * c);
      EXPECT_EQ(cell.y, 27 + 16 * r);
      EXPECT_EQ(cell.width, 16);
      EXPECT_EQ(cell.height, 14);
      EXPECT_EQ(cell.caption, "");
      EXPECT_FALSE(cell.close_action);
      // The last cell is the tight one: it ends at 153 + 16 = 169 against 172 across, and at 107 +
      // 14 = 121 against 124 down.
      EXPECT_TRUE(cell.x >= grid.x && cell.y >= grid.y &&
                  cell.x + cell.width <= grid.x + grid.width &&
                  cell.y + cell.height <= grid.y + grid.height);
    }
  }
}

// Headings have no number, so their order in the list ties them to the columns.
TEST_F(CalendarWindow, StandsEachHeadingAboveItsColumn) {
  const char* const names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  int column = 0;
  const ControlDescription& grid = Numbered(4);
  for (const ControlDescription& c : w_.controls) {
    if (c.kind != ControlKind::Text) continue;
    // Has to come before names[column] is read: an eighth heading would index past the array.
    ASSERT_LT(column, 7);
    SCOPED_TRACE(names[column]);
    EXPECT_EQ(c.caption, names[column]);
    EXPECT_EQ(c.x, Numbered(5 + column).x);  // the x of its column's cells
    EXPECT_EQ(c.y, 15);
    EXPECT_LT(c.y, grid.y);  // just above the grid's box
    // Sun, Mon and Wed take their natural size; the others are 16 x 10.
    bool natural = column == 0 || column == 1 || column == 3;
    // A size of -1 means that the description gives none.
    EXPECT_EQ(c.width, natural ? -1 : 16);
    EXPECT_EQ(c.height, natural ? -1 : 10);
    ++column;
  }
  EXPECT_EQ(column, 7);
}

// Prepared and opened with a blank title and nothing else done.
TEST_F(CalendarWindow, OpensWithEmptyCellsAndItsButtonCaptions) {
  // The scripted backend's record is shared state, so it is cleared before the window is made and
  // again at the end.
  scripted::Reset();
  FixedText<25> title = MakeText<25>("");
  WindowHandle w = PrepareWindow("DayKit$assort", "CCALENDAR$SCREEN", {Bind(title)});
  ASSERT_NE(w, nullptr);
  OpenWindow(w);
  const scripted::WindowRecord& r = scripted::LastWindow();
  // The bound title appears with all its 25 blanks, neither trimmed nor cut to the control's S15
  // picture.
  EXPECT_EQ(r.shown_at_open, std::vector<std::string>{std::string(25, ' ')});
  // The record's controls are indexed by control number here, unlike w_.controls.
  for (int cell = 5; cell <= 46; ++cell) EXPECT_EQ(r.controls[cell].text, "") << cell;
  EXPECT_EQ(r.controls[1].text, "&Today");
  EXPECT_EQ(r.controls[47].text, "- Month");
  EXPECT_EQ(r.controls[51].text, "E&xit");
  CloseWindow(w);
  EndLoops(w);
  FreeWindow(w);
  // Read after the window is freed, so that errors from closing, ending the loops and freeing
  // count too, and before Reset, since r refers to the backend's record.
  EXPECT_EQ(r.errors, std::vector<std::string>{});
  scripted::Reset();
}

}  // namespace
}  // namespace daykit::runtime
