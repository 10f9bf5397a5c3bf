// The month calendar's per-call record and the routines that work on it.
//
// The popup shows the month of its current date in a grid of 42 day cells
// (controls 5..46: six rows of seven, each row from Sunday); the first of the
// month stands in the first row under its weekday (CellOfDay).
#pragma once

#include <cstdint>

#include "runtime/values/day_number.h"
#include "runtime/values/text.h"
#include "runtime/window_services/window_services.h"

namespace daykit::calendar {

// Control numbers of the calendar window.
inline constexpr int kToday = 1;
inline constexpr int kFirstCell = 5;
inline constexpr int kLastCell = 46;
inline constexpr int kMonthBack = 47;
inline constexpr int kMonthOn = 48;
inline constexpr int kYearBack = 49;
inline constexpr int kYearOn = 50;

// The cell of day `day` of a month whose first falls on weekday `offset`
// (0 Sunday .. 6 Saturday), and back: the grid begins on the Sunday on or
// before the first, so the first stands `offset` cells into the first row.
constexpr int CellOfDay(int day, int offset) {
  return kFirstCell + offset + (day - 1);
}
constexpr int DayOfCell(int cell, int offset) {
  return cell - kFirstCell - offset + 1;
}

// The font styles of a day cell.
inline constexpr int kTodayStyle = runtime::kFontItalic | runtime::kFontUnderline;  // 0x3000
inline constexpr int kDayStyle = runtime::kFontRegular;

struct CalendarState {
  runtime::DateSerial current = 0;  // the date the calendar holds; the result
  // The current date's month, day and year as the last FillMonth took them;
  // the stepping buttons change month or year here and settle the date.
  std::int16_t month = 0, day = 0, year = 0;
  runtime::DateSerial first_of_month = 0;        // of the month drawn
  std::int16_t offset = 0;                       // 0..6: weekday of the first of the month drawn
  std::int16_t last_day = 0;                     // days in the month drawn
  std::int16_t drawn_month = 0, drawn_year = 0;  // the grid on screen; 0 before the first
  std::int16_t cell = 0;                         // the cell being filled, 5..46
  std::int16_t cell_day = 0;                     // its day of the month; 0 for none
  runtime::FixedText<3> day_text = runtime::MakeText<3>("");
  runtime::FixedText<25> title = runtime::MakeText<25>("");  // bound to the title control
  runtime::DateSerial result = 0;
  runtime::WindowHandle window = nullptr;
  // Set by CloseCalendar: the loop stops at once and the call takes its one
  // way out (end the loops, free the window, return the result).
  bool closed = false;
};

// The date of day `day` (1..last_day) of the month drawn.
inline runtime::DateSerial DateOfDay(const CalendarState& s, int day) {
  return runtime::AddDays(s.first_of_month, day - 1);
}

// The day of the month drawn that a day cell shows; 0 for a blank cell.
inline int DayInCell(const CalendarState& s, int cell) {
  const int day = DayOfCell(cell, s.offset);
  return day >= 1 && day <= s.last_day ? day : 0;
}

// The calendar's own month names, ten characters wide, for months 1..12.
runtime::FixedText<10> CalendarMonthName(int month);

// Brings the title and the 42 day cells in line with the current date; writes
// nothing when its month and year are those on screen.
void FillMonth(CalendarState& s);

// Carries a month of 0 or 13 into the year, then sets the current date to
// DATE(month, day, year).
void SettleMonth(CalendarState& s);

// Gives the current date's cell the focus, so the user sees where the keys act.
void MarkCurrentDay(CalendarState& s);

// Closes the window and takes the current date as the result.
void CloseCalendar(CalendarState& s);

// Keys the calendar takes over, and its handling of one of them.
void AlertCalendarKeys(const CalendarState& s);
void CalendarKey(CalendarState& s, int key);

}  // namespace daykit::calendar
