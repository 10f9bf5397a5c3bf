/*
 * Draws the month grid and keeps the date fields of CalendarState in step. A month or year step
 * changes those fields, SettleMonth turns them into a current date, and FillMonth splits that date
 * again and redraws when the month differs. MarkCurrentDay needs the offset FillMonth stored, so
 * it comes last.
 */
#include <string>

#include "calendar/calendar_state.h"
#include "runtime/values/pictures.h"

namespace daykit::calendar {

using runtime::DATE;

runtime::FixedText<10> CalendarMonthName(int month) {
  static constexpr const char* kNames[12] = {
      "January   ", "February  ", "March     ", "April     ", "May       ", "June      ",
      "July      ", "August    ", "September ", "October   ", "November  ", "December  ",
  };
  return runtime::MakeText<10>(month >= 1 && month <= 12 ? kNames[month - 1] : "");
}

void FillMonth(CalendarState& s) {
  // Taken afresh every time, also when the month on screen stays.
  const runtime::CivilDate date = runtime::CivilFromSerial(s.current);
  s.month = static_cast<std::int16_t>(date.month);
  s.day = static_cast<std::int16_t>(date.day);
  s.year = static_cast<std::int16_t>(date.year);
  // The day is refreshed before this exit because SettleMonth builds its date from it, and it
  // changes within a month too.
  if (s.month == s.drawn_month && s.year == s.drawn_year) return;

  runtime::Assign(s.title, std::string(runtime::Clip(CalendarMonthName(s.month).view())) + " " +
                               runtime::WholeText(s.year));
  s.first_of_month = DATE(s.month, 1, s.year);
  s.offset = static_cast<std::int16_t>(runtime::Weekday(s.first_of_month));
  s.last_day = static_cast<std::int16_t>(runtime::MonthsAheadOf(s.first_of_month).DaysTo(1));

  const runtime::DateSerial today = runtime::TODAY();
  for (s.cell = kFirstCell; s.cell <= kLastCell; ++s.cell) {
    // With offset 3, cell 5 gives -2 and cell 8 gives 1, so cells before the first come out zero
    // or negative.
    s.cell_day = static_cast<std::int16_t>(DayOfCell(s.cell, s.offset));
    if (s.cell_day > s.last_day) s.cell_day = 0;
    if (s.cell_day <= 0) {
      runtime::Assign(s.day_text, "");
    } else {
      runtime::Assign(s.day_text, runtime::FormatN2(s.cell_day).view());
    }
    bool is_today = s.cell_day > 0 && DateOfDay(s, s.cell_day) == today;
    runtime::SetFontStyle(s.window, s.cell, is_today ? kTodayStyle : kDayStyle);
    runtime::SetTextProperty(s.window, s.cell,
                             runtime::IsEmptyText(s.day_text.view()) ? "" : s.day_text.view());
  }
  s.drawn_month = s.month;
  s.drawn_year = s.year;
}

void SettleMonth(CalendarState& s) {
  // Month 13 of 2024 becomes January 2025; 14 would also become January, so callers must step one
  // month at a time.
  if (s.month < 1) {
    s.year = static_cast<std::int16_t>(s.year - 1);
    s.month = 12;
  } else if (s.month > 12) {
    s.year = static_cast<std::int16_t>(s.year + 1);
    s.month = 1;
  }
  s.current = DATE(s.month, s.day, s.year);
}

void MarkCurrentDay(CalendarState& s) {
  runtime::Select(s.window, CellOfDay(runtime::DAY(s.current), s.offset));
}

}  // namespace daykit::calendar
