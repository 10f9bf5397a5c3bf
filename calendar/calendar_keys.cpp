// Keyboard navigation: the arrows move the current date by a day or a week,
// Page Up and Page Down by a month (with Shift by a year, carried as the
// stepping buttons carry), Home and End to the ends of the month shown, and
// Enter picks the current date. Shift matters only to Page Up and Page
// Down: with any other of these keys it is taken and ignored, so that the
// shifted key never reaches the window's own focus movement or buttons.
#include "calendar/calendar_state.h"

namespace daykit::calendar {

using runtime::Key;
using runtime::KeyCodeOf;

void AlertCalendarKeys(const CalendarState& s) {
  for (bool shift : {false, true}) {
    runtime::Alert(s.window, KeyCodeOf(Key::Enter, shift), 0);
    runtime::Alert(s.window, KeyCodeOf(Key::PageUp, shift), KeyCodeOf(Key::Down, shift));
  }
}

void CalendarKey(CalendarState& s, int key_code) {
  const Key key = runtime::KeyOfCode(key_code);
  const bool shift = runtime::ShiftOfCode(key_code);
  switch (key) {
    case Key::Enter:
      return CloseCalendar(s);
    case Key::Left:
    case Key::Right:
      s.current = runtime::AddDays(s.current, key == Key::Left ? -1 : 1);
      break;
    case Key::Up:
    case Key::Down:
      s.current = runtime::AddDays(s.current, key == Key::Up ? -7 : 7);
      break;
    case Key::PageUp:
    case Key::PageDown: {
      const int step = key == Key::PageUp ? -1 : 1;
      if (shift) {
        s.year = static_cast<std::int16_t>(s.year + step);
      } else {
        s.month = static_cast<std::int16_t>(s.month + step);
      }
      SettleMonth(s);
      break;
    }
    case Key::Home:
      s.current = runtime::DATE(s.month, 1, s.year);
      break;
    case Key::End:
      s.current = runtime::DATE(s.month, s.last_day, s.year);
      break;
    default:
      return;
  }
  FillMonth(s);
  MarkCurrentDay(s);
}

}  // namespace daykit::calendar
