// The month grid: every month from January 1801 to December 2099 against the
// reference, the worked examples, and what a drawing writes.
#include "tests/calendar/calendar_fixture.h"

namespace daykit::calendar::test {
namespace {

const char* const kMonthNames[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};

// One call walks the whole range with "+ Month" from 1 January 1801; after
// every step the title, the 42 cells and the focus must be those of the month.
TEST_F(CalendarTest, ShowsEveryMonthFrom1801To2099AsTheReferenceDoes) {
  constexpr int kSteps = (2099 - 1801 + 1) * 12 - 1;
  for (int i = 0; i < kSteps; ++i) scripted::QueueAccept(kMonthOn);
  scripted::QueueAccept(kExit);
  DateSerial result = CCalendar(Serial(1801, 1, 1));
  EXPECT_EQ(result, Serial(2099, 12, 1));

  const scripted::WindowRecord& w = scripted::LastWindow();
  ExpectCleanLifecycle(w);
  ASSERT_EQ(static_cast<int>(w.turns.size()), kSteps + 1);
  EXPECT_EQ(w.shown_at_open, std::vector<std::string>{std::string(25, ' ')});
  Grid grid;
  for (int turn = -1; turn < kSteps; ++turn) {
    int year = 1801 + (turn + 1) / 12;
    unsigned month = static_cast<unsigned>((turn + 1) % 12 + 1);
    SCOPED_TRACE(std::to_string(year) + "-" + std::to_string(month));
    Apply(grid, turn < 0 ? w.opening_writes : w.turns[turn].writes);
    ASSERT_EQ(grid, ExpectedGrid(year, month, kToday));
    if (turn >= 0) {
      ASSERT_EQ(w.turns[turn].shown[0], Title(kMonthNames[month - 1], year));
      // The pressed button keeps the focus.
      ASSERT_EQ(w.turns[turn].focus, kMonthOn);
      ASSERT_EQ(w.turns[turn].decision, runtime::Decision::Continue);
    }
  }
}

// The worked examples, read off the grid by hand.
TEST_F(CalendarTest, DrawsTheWorkedExampleMonths) {
  struct Example {
    DateSerial start;
    const char* title;
    int first_cell, last_cell;  // of day 1 and of the last day
  };
  const Example examples[] = {
      {Serial(1998, 2, 10), "February 1998", 5, 32},   // the first is a Sunday
      {Serial(2000, 1, 10), "January 2000", 11, 41},   // a Saturday
      {Serial(1992, 12, 10), "December 1992", 7, 37},  // before the reference Sunday
      {Serial(2000, 2, 10), "February 2000", 7, 35},   // 29 days
      {Serial(1801, 1, 1), "January 1801", 9, 39},     // a Thursday
      {Serial(2099, 12, 31), "December 2099", 7, 37},
      {Serial(1999, 3, 15), "March 1999", 6, 36},  // a Monday
  };
  for (const Example& e : examples) {
    SCOPED_TRACE(e.title);
    scripted::Reset();
    scripted::QueueAccept(kExit);
    EXPECT_EQ(CCalendar(e.start), e.start);
    const scripted::WindowRecord& w = scripted::LastWindow();
    EXPECT_EQ(w.turns[0].shown[0], Padded(e.title));
    Grid grid = GridAfter(w, -1);
    for (int cell = 5; cell <= 46; ++cell) {
      int day = cell - e.first_cell + 1;
      bool shows = cell >= e.first_cell && cell <= e.last_cell;
      std::string text = shows ? DayText(static_cast<unsigned>(day)) : "";
      EXPECT_EQ(grid[cell - 5].text, text) << "cell " << cell;
    }
  }
}

TEST_F(CalendarTest, MarksOnlyTodaysCellItalicAndUnderlined) {
  scripted::QueueAccept(kExit);
  EXPECT_EQ(CCalendar(0), kToday);
  Grid grid = GridAfter(scripted::LastWindow(), -1);
  // 1 January 2024 is a Monday: the 5th stands in cell 10.
  for (int cell = 5; cell <= 46; ++cell) {
    EXPECT_EQ(grid[cell - 5].style, cell == 10 ? 0x3000 : 400) << cell;
  }
  EXPECT_EQ(grid[10 - 5].text, " 5 ");
}

// A drawing writes the text and the style of each of the 42 cells exactly
// once (the title is bound, not written); a new date in the month shown writes
// nothing.
TEST_F(CalendarTest, DrawsOnlyWhenTheMonthChanges) {
  scripted::QueueKey(kRight);           // 16 March: same month
  scripted::QueueAccept(kMonthOn);      // April: drawn
  scripted::QueueKey(kLeft);            // 15 April
  scripted::QueueAccept(kYearOn);       // April 2000: drawn
  scripted::QueueAccept(kTodayButton);  // January 2024: drawn
  scripted::QueueAccept(kTodayButton);  // the same again: nothing
  scripted::QueueAccept(kExit);
  CCalendar(Serial(1999, 3, 15));
  const scripted::WindowRecord& w = scripted::LastWindow();
  ExpectCleanLifecycle(w);

  auto each_cell_once = [](const std::vector<scripted::PropertyWrite>& writes) {
    std::array<int, 42> texts{}, styles{};
    for (const scripted::PropertyWrite& p : writes) {
      ++(p.property == runtime::kPropertyText ? texts : styles)[p.control - 5];
    }
    for (int i = 0; i < 42; ++i) {
      if (texts[i] != 1 || styles[i] != 1) return false;
    }
    return writes.size() == 84;
  };
  EXPECT_TRUE(each_cell_once(w.opening_writes));
  const bool drawn[] = {false, true, false, true, true, false};
  for (int turn = 0; turn < 6; ++turn) {
    SCOPED_TRACE(turn);
    if (drawn[turn]) {
      EXPECT_TRUE(each_cell_once(w.turns[turn].writes));
    } else {
      EXPECT_TRUE(w.turns[turn].writes.empty());
    }
  }
  EXPECT_EQ(w.turns[0].shown[0], Title("March", 1999));
  EXPECT_EQ(w.turns[1].shown[0], Title("April", 1999));
  EXPECT_EQ(w.turns[3].shown[0], Title("April", 2000));
  EXPECT_EQ(w.turns[5].shown[0], Title("January", 2024));
}

}  // namespace
}  // namespace daykit::calendar::test
