// What the calendar does with the user's actions: the start date, stepping,
// Today, picks, the ways to close, the keyboard, and its one way out.
#include <climits>
#include <functional>

#include "tests/calendar/calendar_fixture.h"

namespace daykit::calendar::test {
namespace {

TEST_F(CalendarTest, ChecksTheStartDate) {
  struct Case {
    DateSerial start;
    DateSerial shown;  // the current date the calendar opens on
  };
  const Case cases[] = {
      {0, kToday},
      {Serial(1800, 12, 31), kToday},
      {Serial(1801, 1, 1), Serial(1801, 1, 1)},
      {Serial(2099, 12, 31), Serial(2099, 12, 31)},
      {Serial(2100, 1, 1), kToday},
      {-1, kToday},
      {INT_MIN, kToday},
      {INT_MAX, kToday},
      {Serial(1999, 3, 15), Serial(1999, 3, 15)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    scripted::Reset();
    EXPECT_EQ(CCalendar(c.start), c.shown);  // the script runs dry: closed at once
    const scripted::WindowRecord& w = scripted::LastWindow();
    ExpectCleanLifecycle(w);
    date::year_month_day ymd = CivilOf(c.shown);
    EXPECT_EQ(GridAfter(w, -1), ExpectedGrid(int(ymd.year()), unsigned(ymd.month()), kToday));
  }
}

// Stepping keeps the day of the month and lets DATE carry a day past the end
// of the new month into the next one, which the calendar then shows.
struct Steps {
  DateSerial start;
  std::vector<int> buttons;
  DateSerial result;  // after Exit
  const char* title;
};

void PrintTo(const Steps& s, std::ostream* os) {
  *os << "start " << s.start << " to " << s.title;
}

class Stepping : public CalendarTest, public ::testing::WithParamInterface<Steps> {};

TEST_P(Stepping, CarriesAsDateDoes) {
  const Steps& s = GetParam();
  for (int b : s.buttons) scripted::QueueAccept(b);
  scripted::QueueAccept(kExit);
  EXPECT_EQ(CCalendar(s.start), s.result);
  const scripted::WindowRecord& w = scripted::LastWindow();
  ExpectCleanLifecycle(w);
  EXPECT_EQ(w.turns.back().shown[0], Padded(s.title));
  date::year_month_day ymd = CivilOf(s.result);
  EXPECT_EQ(GridAfter(w, static_cast<int>(w.turns.size()) - 1),
            ExpectedGrid(int(ymd.year()), unsigned(ymd.month()), kToday));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, Stepping,
    ::testing::Values(
        Steps{Serial(1999, 1, 31), {kMonthOn}, Serial(1999, 3, 3), "March 1999"},
        Steps{Serial(2000, 1, 31), {kMonthOn}, Serial(2000, 3, 2), "March 2000"},
        Steps{Serial(1999, 3, 31), {kMonthBack}, Serial(1999, 3, 3), "March 1999"},
        Steps{Serial(2000, 2, 29), {kYearOn}, Serial(2001, 3, 1), "March 2001"},
        Steps{Serial(2000, 2, 29), {kYearBack}, Serial(1999, 3, 1), "March 1999"},
        Steps{Serial(1999, 12, 15), {kMonthOn}, Serial(2000, 1, 15), "January 2000"},
        Steps{Serial(2000, 1, 15), {kMonthBack}, Serial(1999, 12, 15), "December 1999"},
        Steps{Serial(1999, 3, 15), {kMonthOn}, Serial(1999, 4, 15), "April 1999"},
        Steps{Serial(1999, 3, 15),
              {kMonthOn, kMonthBack, kYearOn, kYearBack},
              Serial(1999, 3, 15),
              "March 1999"},
        // Only the start date is checked: stepping goes beyond 1801..2099.
        Steps{Serial(1801, 1, 15), {kYearBack}, Serial(1800, 1, 15), "January 1800"},
        Steps{Serial(2099, 12, 15), {kMonthOn}, Serial(2100, 1, 15), "January 2100"}));

TEST_F(CalendarTest, TodayInTheMonthShownMovesTheDateWithoutDrawing) {
  scripted::QueueAccept(kTodayButton);
  scripted::QueueAccept(kExit);
  EXPECT_EQ(CCalendar(Serial(2024, 1, 20)), kToday);
  const scripted::WindowRecord& w = scripted::LastWindow();
  EXPECT_TRUE(w.turns[0].writes.empty());
  EXPECT_EQ(w.turns[0].focus, kTodayButton);
}

TEST_F(CalendarTest, TodayInAnotherMonthDrawsTodaysMonth) {
  scripted::QueueAccept(kTodayButton);
  scripted::QueueAccept(kExit);
  EXPECT_EQ(CCalendar(Serial(1999, 3, 15)), kToday);
  const scripted::WindowRecord& w = scripted::LastWindow();
  EXPECT_EQ(w.turns[0].writes.size(), 84u);
  EXPECT_EQ(w.turns[0].shown[0], Title("January", 2024));
  EXPECT_EQ(GridAfter(w, 0), ExpectedGrid(2024, 1, kToday));
}

// Today is read when the button is pressed, and today's cell is marked by the
// drawing that happens after the clock moved.
TEST_F(CalendarTest, TodayFollowsTheClockDuringTheCall) {
  const DateSerial later = Serial(2024, 3, 1);
  scripted::SetTurnHook([&](int turn) {
    if (turn == 1) testing::SetToday(later);
  });
  scripted::QueueAccept(kMonthBack);    // December 2023, with the clock still on 5 January
  scripted::QueueAccept(kTodayButton);  // the clock now says 1 March
  scripted::QueueAccept(kExit);
  EXPECT_EQ(CCalendar(0), later);
  const scripted::WindowRecord& w = scripted::LastWindow();
  EXPECT_EQ(GridAfter(w, 1), ExpectedGrid(2024, 3, later));
  EXPECT_EQ(GridAfter(w, 1)[5].style, 0x3000);  // 1 March 2024 is a Friday, in cell 10
}

TEST_F(CalendarTest, PickReturnsTheDayOfThePressedCell) {
  // March 1999 starts on a Monday: day d in cell d + 5.
  for (unsigned day = 1; day <= 31; ++day) {
    scripted::Reset();
    scripted::QueueAccept(static_cast<int>(day) + 5);
    scripted::QueueAccept(kExit);  // never reached
    EXPECT_EQ(CCalendar(Serial(1999, 3, 1)), Serial(1999, 3, day)) << day;
    const scripted::WindowRecord& w = scripted::LastWindow();
    ExpectCleanLifecycle(w);
    ASSERT_EQ(w.turns.size(), 1u);
    EXPECT_FALSE(w.turns[0].ended);  // closed inside the turn
    EXPECT_EQ(scripted::PendingActions(), 1);
  }
}

TEST_F(CalendarTest, PickOfAnEmptyCellChangesNothing) {
  for (int cell : {5, 37, 41, 42, 46}) {  // before the 1st, after the 31st, never used
    scripted::Reset();
    scripted::QueueAccept(cell);
    scripted::QueueAccept(kExit);
    EXPECT_EQ(CCalendar(Serial(1999, 3, 15)), Serial(1999, 3, 15)) << cell;
    const scripted::WindowRecord& w = scripted::LastWindow();
    ASSERT_EQ(w.turns.size(), 2u);
    EXPECT_EQ(w.turns[0].decision, runtime::Decision::Skip);
    EXPECT_TRUE(w.turns[0].writes.empty());
  }
}

// A keyboard user steps with Space on a focused button: the button keeps the
// focus, so a second Space steps again instead of picking a day.
TEST_F(CalendarTest, SpaceOnAFocusedStepButtonStepsAgain) {
  constexpr int kSpace = KeyCodeOf(Key::Space);
  scripted::QueueAccept(kMonthOn);  // the click focuses "+ Month"
  scripted::QueueKey(kSpace);
  scripted::QueueKey(kSpace);
  scripted::QueueKey(kEsc);
  EXPECT_EQ(CCalendar(Serial(1999, 3, 15)), Serial(1999, 6, 15));
  EXPECT_EQ(scripted::LastWindow().focus, kMonthOn);
}

// Keys typed ahead of the popup act in the order typed: Space presses the day
// the earlier keys and clicks made current.
TEST_F(CalendarTest, TypedAheadSpacePicksTheDayTheEarlierInputLeft) {
  constexpr int kSpace = KeyCodeOf(Key::Space);
  struct Case {
    std::vector<int> clicks;
    std::vector<int> keys;
    DateSerial picked;
  };
  const Case cases[] = {
      {{}, {kRight, kSpace}, Serial(1999, 3, 16)},
      {{}, {kPageDown, kSpace}, Serial(1999, 4, 15)},
      {{kMonthBack}, {kRight, kSpace}, Serial(1999, 2, 16)},
  };
  for (const Case& c : cases) {
    scripted::Reset();
    for (int control : c.clicks) scripted::QueueAccept(control);
    for (int key : c.keys) scripted::QueueKey(key);
    EXPECT_EQ(CCalendar(Serial(1999, 3, 15)), c.picked);
    ExpectCleanLifecycle(scripted::LastWindow());
  }
}

// Before 29 December 1800 day numbers are not positive: a pick there becomes
// the current date but does not close.
TEST_F(CalendarTest, PickOfADayWithoutAPositiveNumberDoesNotClose) {
  ASSERT_EQ(Serial(1800, 12, 28), 0);
  // December 1800 starts on a Monday: day d in cell d + 5.
  scripted::QueueAccept(kMonthBack);
  scripted::QueueAccept(27 + 5);
  scripted::QueueAccept(28 + 5);
  scripted::QueueAccept(kExit);
  EXPECT_EQ(CCalendar(Serial(1801, 1, 1)), 0);
  EXPECT_EQ(scripted::LastWindow().turns[2].focus, 28 + 5);

  scripted::Reset();
  scripted::QueueAccept(kMonthBack);
  scripted::QueueAccept(29 + 5);
  EXPECT_EQ(CCalendar(Serial(1801, 1, 1)), 1);
}

TEST_F(CalendarTest, EveryWayToCloseReturnsTheCurrentDate) {
  const std::function<void()> closes[] = {
      [] { scripted::QueueAccept(kExit); },
      [] { scripted::QueueKey(kEsc); },
      [] { scripted::QueueClose(runtime::kCloseWindow); },
      [] { scripted::QueueClose(runtime::kCloseDown); },
      [] {},  // the script runs dry: the window is closed
  };
  for (const auto& close : closes) {
    for (bool stepped : {false, true}) {
      scripted::Reset();
      if (stepped) scripted::QueueAccept(kMonthOn);
      close();
      EXPECT_EQ(CCalendar(Serial(1999, 3, 15)),
                stepped ? Serial(1999, 4, 15) : Serial(1999, 3, 15));
      const scripted::WindowRecord& w = scripted::LastWindow();
      ExpectCleanLifecycle(w);
      EXPECT_EQ(w.turns.back().decision, runtime::Decision::Leave);
      EXPECT_EQ(scripted::PendingActions(), 0);
    }
  }
}

// The window is freed on every way out, and a second call starts afresh: it
// draws its own month in full and holds nothing of the first call.
TEST_F(CalendarTest, SecondCallStartsFresh) {
  scripted::QueueAccept(kMonthOn);
  scripted::QueueAccept(kExit);
  scripted::QueueAccept(kTodayButton);
  scripted::QueueAccept(kExit);
  scripted::QueueAccept(20);  // a pick in March 1999
  EXPECT_EQ(CCalendar(Serial(2024, 1, 20)), Serial(2024, 2, 20));
  EXPECT_EQ(CCalendar(Serial(2024, 1, 20)), kToday);  // same month: Today draws nothing
  EXPECT_EQ(CCalendar(Serial(1999, 3, 15)), Serial(1999, 3, 15));
  ASSERT_EQ(scripted::WindowCount(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const scripted::WindowRecord& w = scripted::WindowAt(i);
    ExpectCleanLifecycle(w);
    EXPECT_EQ(w.opening_writes.size(), 84u);
  }
  EXPECT_TRUE(scripted::WindowAt(1).turns[0].writes.empty());
  EXPECT_EQ(scripted::Calls().size(), 15u);
}

struct Keys {
  DateSerial start;
  std::vector<int> keys;
  DateSerial current;  // after the keys
};

void PrintTo(const Keys& k, std::ostream* os) {
  *os << "start " << k.start << ", " << k.keys.size() << " keys";
}

class Keyboard : public CalendarTest, public ::testing::WithParamInterface<Keys> {};

TEST_P(Keyboard, MovesTheCurrentDateAndMarksItsCell) {
  const Keys& k = GetParam();
  for (int key : k.keys) scripted::QueueKey(key);
  scripted::QueueKey(kEsc);
  EXPECT_EQ(CCalendar(k.start), k.current);
  const scripted::WindowRecord& w = scripted::LastWindow();
  ExpectCleanLifecycle(w);
  date::year_month_day ymd = CivilOf(k.current);
  int y = int(ymd.year());
  unsigned m = unsigned(ymd.month()), d = unsigned(ymd.day());
  EXPECT_EQ(GridAfter(w, static_cast<int>(w.turns.size()) - 1), ExpectedGrid(y, m, kToday));
  unsigned first = date::weekday{date::sys_days{date::year{y} / m / 1}}.c_encoding();
  EXPECT_EQ(w.focus, static_cast<int>(5 + first + d - 1));
  for (const scripted::Turn& t : w.turns) {
    if (t.event == runtime::kAlertedKey) {
      EXPECT_EQ(t.decision, runtime::Decision::Skip);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Keyboard,
    ::testing::Values(
        Keys{Serial(2000, 3, 1), {kLeft}, Serial(2000, 2, 29)},
        Keys{Serial(1999, 12, 31), {kRight}, Serial(2000, 1, 1)},
        Keys{Serial(2000, 3, 3), {kUp}, Serial(2000, 2, 25)},
        Keys{Serial(2000, 2, 25), {kDown, kDown}, Serial(2000, 3, 10)},
        Keys{Serial(1999, 3, 31), {kPageUp}, Serial(1999, 3, 3)},    // as "- Month"
        Keys{Serial(1999, 1, 31), {kPageDown}, Serial(1999, 3, 3)},  // as "+ Month"
        Keys{Serial(1999, 12, 15), {kPageDown}, Serial(2000, 1, 15)},
        Keys{Serial(2000, 2, 29), {kShift + kPageDown}, Serial(2001, 3, 1)},  // as "+ Year"
        Keys{Serial(2000, 2, 29), {kShift + kPageUp}, Serial(1999, 3, 1)},
        Keys{Serial(1999, 3, 17), {kHome}, Serial(1999, 3, 1)},
        Keys{Serial(2000, 2, 2), {kEnd}, Serial(2000, 2, 29)},
        Keys{Serial(1999, 4, 30), {kEnd, kRight, kHome}, Serial(1999, 5, 1)},
        // Keys the calendar does not take are the window's own: nothing moves.
        Keys{Serial(1999, 3, 17),
             {KeyCodeOf(Key::A), KeyCodeOf(runtime::FunctionKey(2))},
             Serial(1999, 3, 17)}));

// Shift changes only Page Up and Page Down: every other navigation key, and
// Enter, does with Shift exactly what it does alone, on the same start date.
TEST_F(CalendarTest, ShiftIsIgnoredBesidesThePageKeys) {
  for (int key : {kEnter, kEnd, kHome, kLeft, kUp, kRight, kDown}) {
    SCOPED_TRACE(key);
    const DateSerial start = Serial(2000, 2, 29);
    std::vector<int> sequences[2] = {{key, kRight, kEnter},
                                     {kShift + key, kShift + kRight, kShift + kEnter}};
    DateSerial result[2];
    std::vector<Grid> grids[2];  // after each turn
    int focus[2];
    for (int shifted = 0; shifted < 2; ++shifted) {
      scripted::Reset();
      for (int k : sequences[shifted]) scripted::QueueKey(k);
      scripted::QueueKey(kEsc);
      result[shifted] = CCalendar(start);
      const scripted::WindowRecord& w = scripted::LastWindow();
      ExpectCleanLifecycle(w);
      for (std::size_t i = 0; i < w.turns.size(); ++i) {
        EXPECT_EQ(w.turns[i].event, runtime::kAlertedKey);  // no key left to the window
        grids[shifted].push_back(GridAfter(w, static_cast<int>(i)));
      }
      focus[shifted] = w.focus;
    }
    EXPECT_EQ(result[1], result[0]);
    EXPECT_EQ(grids[1], grids[0]);
    EXPECT_EQ(focus[1], focus[0]);
  }
}

TEST_F(CalendarTest, EnterPicksTheCurrentDate) {
  scripted::QueueKey(kRight);
  scripted::QueueKey(kEnter);
  scripted::QueueAccept(kMonthOn);  // never reached
  EXPECT_EQ(CCalendar(Serial(1999, 3, 31)), Serial(1999, 4, 1));
  const scripted::WindowRecord& w = scripted::LastWindow();
  ExpectCleanLifecycle(w);
  ASSERT_EQ(w.turns.size(), 2u);
  EXPECT_FALSE(w.turns[1].ended);
  EXPECT_EQ(scripted::PendingActions(), 1);
}

TEST_F(CalendarTest, AlertsExactlyItsNavigationKeys) {
  CCalendar(Serial(1999, 3, 15));
  // The window is freed by now, and its alerts with it; read them while it
  // is open.
  scripted::Reset();
  std::vector<int> alerted;
  scripted::SetTurnHook([&](int) {
    for (int key = 0; key < 512; ++key) {
      if (scripted::LastWindow().IsAlerted(key)) alerted.push_back(key);
    }
  });
  CCalendar(Serial(1999, 3, 15));
  EXPECT_EQ(alerted, (std::vector<int>{kEnter, 33, 34, 35, 36, 37, 38, 39, 40, kShift + kEnter,
                                       kShift + 33, kShift + 34, kShift + 35, kShift + 36,
                                       kShift + 37, kShift + 38, kShift + 39, kShift + 40}));
}

}  // namespace
}  // namespace daykit::calendar::test
