// What the calendar tests share: an independent civil-date reference, the
// grid a month must show, and replaying what the popup wrote on the scripted
// window.
#pragma once

#include <date/date.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "calendar/calendar.h"
#include "runtime/backends/scripted/scripted_backend.h"
#include "testing/test_clock.h"

namespace daykit::calendar::test {

using runtime::DateSerial;

// Serial 0 is 28 December 1800, counted with the reference library.
inline DateSerial Serial(int y, unsigned m, unsigned d) {
  using namespace date;
  return static_cast<DateSerial>(
      (sys_days{year{y} / month{m} / day{d}} - sys_days{year{1800} / December / day{28}}).count());
}

inline date::year_month_day CivilOf(DateSerial serial) {
  using namespace date;
  return year_month_day{sys_days{year{1800} / December / day{28}} + days{serial}};
}

struct Cell {
  std::string text;  // as the window shows it
  int style = 0;
  bool operator==(const Cell&) const = default;
};
using Grid = std::array<Cell, 42>;  // cells 5..46

inline std::ostream& operator<<(std::ostream& os, const Cell& c) {
  return os << "{\"" << c.text << "\", " << c.style << "}";
}

// A day as its cell shows it: two places and a blank.
inline std::string DayText(unsigned day) {
  std::string text(day < 10 ? " " : "");
  text += std::to_string(day);
  text += ' ';
  return text;
}

// The grid of month m of year y with today's cell marked: day d in cell
// 5 + weekday of the first + d - 1, its text the day in two places and a blank.
inline Grid ExpectedGrid(int y, unsigned m, DateSerial today) {
  using namespace date;
  Grid grid;
  for (Cell& c : grid) c = {"", 400};
  unsigned first = weekday{sys_days{year{y} / month{m} / day{1}}}.c_encoding();
  unsigned last = static_cast<unsigned>((year{y} / month{m} / date::last).day());
  for (unsigned d = 1; d <= last; ++d) {
    grid[first + d - 1] = {DayText(d), Serial(y, m, d) == today ? 0x3000 : 400};
  }
  return grid;
}

// The 25-character title as the window shows it.
inline std::string Padded(std::string_view title) {
  return std::string(title) + std::string(25 - title.size(), ' ');
}
inline std::string Title(std::string_view month, int year) {
  return Padded(std::string(month) + " " + std::to_string(year));
}

// Applies property writes to the grid; the calendar writes no other control.
inline void Apply(Grid& grid, const std::vector<scripted::PropertyWrite>& writes) {
  for (const scripted::PropertyWrite& p : writes) {
    if (p.control < 5 || p.control > 46) {
      ADD_FAILURE() << "property of control " << p.control << " written";
      continue;
    }
    Cell& c = grid[p.control - 5];
    if (p.property == runtime::kPropertyText) c.text = p.text;
    if (p.property == runtime::kPropertyFontStyle) c.style = p.style;
  }
}

// The grid on the window after turn `turn` (-1: after opening), from every
// property written up to then.
inline Grid GridAfter(const scripted::WindowRecord& w, int turn) {
  Grid grid;
  Apply(grid, w.opening_writes);
  for (int i = 0; i <= turn && i < static_cast<int>(w.turns.size()); ++i) {
    Apply(grid, w.turns[i].writes);
  }
  return grid;
}

// The window was prepared, opened, closed, its loops ended and freed, in that
// order, with no misuse.
inline void ExpectCleanLifecycle(const scripted::WindowRecord& w) {
  EXPECT_EQ(w.calls, (std::vector<std::string>{"prepare", "open", "close", "endloops", "free"}));
  EXPECT_EQ(w.errors, std::vector<std::string>{});
  EXPECT_EQ(w.prepare_error, "");
}

class CalendarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scripted::Reset();
    testing::SetToday(kToday);
  }
  void TearDown() override {
    scripted::Reset();
    testing::SetToday(testing::kDefaultToday);
  }
  // Friday 5 January 2024.
  static inline const DateSerial kToday = Serial(2024, 1, 5);
};

// Controls and keys, as the user meets them.
inline constexpr int kTodayButton = 1, kMonthBack = 47, kMonthOn = 48, kYearBack = 49, kYearOn = 50,
                     kExit = 51;
using runtime::Key;
using runtime::KeyCodeOf;
inline constexpr int kEnter = KeyCodeOf(Key::Enter), kEsc = KeyCodeOf(Key::Esc),
                     kPageUp = KeyCodeOf(Key::PageUp), kPageDown = KeyCodeOf(Key::PageDown),
                     kEnd = KeyCodeOf(Key::End), kHome = KeyCodeOf(Key::Home),
                     kLeft = KeyCodeOf(Key::Left), kUp = KeyCodeOf(Key::Up),
                     kRight = KeyCodeOf(Key::Right), kDown = KeyCodeOf(Key::Down),
                     kShift = runtime::kKeyShift;

}  // namespace daykit::calendar::test
