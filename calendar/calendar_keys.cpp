// Keyboard navigation: the arrows move the current date by a day or a week,
// Page Up and Page Down by a month (with Shift by a year, carried as the
// stepping buttons carry), Home and End to the ends of the month shown, and
// Enter picks the current date. Shift matters only to Page Up and Page
// Down: with any other of these keys it is taken and ignored, so that the
// shifted key never reaches the window's own focus movement or buttons.
#include "calendar/calendar_state.h"

namespace daykit::calendar {
namespace {

constexpr int kEnter = 13;
constexpr int kPageUp = 33, kPageDown = 34, kEnd = 35, kHome = 36;
constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40;
constexpr int kShift = runtime::kKeyShift;

}  // namespace

void AlertCalendarKeys(const CalendarState& s) {
  runtime::Alert(s.window, kEnter, 0);
  runtime::Alert(s.window, kPageUp, kDown);
  runtime::Alert(s.window, kShift + kEnter, 0);
  runtime::Alert(s.window, kShift + kPageUp, kShift + kDown);
}

void CalendarKey(CalendarState& s, int key) {
  if (key > kShift && key != kShift + kPageUp && key != kShift + kPageDown) key -= kShift;
  switch (key) {
    case kEnter:
      return CloseCalendar(s);
    case kLeft:
    case kRight:
      s.current = runtime::AddDays(s.current, key == kLeft ? -1 : 1);
      break;
    case kUp:
    case kDown:
      s.current = runtime::AddDays(s.current, key == kUp ? -7 : 7);
      break;
    case kPageUp:
    case kPageDown:
      s.month = static_cast<std::int16_t>(s.month + (key == kPageUp ? -1 : 1));
      SettleMonth(s);
      break;
    case kShift + kPageUp:
    case kShift + kPageDown:
      s.year = static_cast<std::int16_t>(s.year + (key == kShift + kPageUp ? -1 : 1));
      SettleMonth(s);
      break;
    case kHome:
      s.current = runtime::DATE(s.month, 1, s.year);
      break;
    case kEnd:
      s.current = runtime::DATE(s.month, s.last_day, s.year);
      break;
    default:
      return;
  }
  FillMonth(s);
  MarkCurrentDay(s);
}

}  // namespace daykit::calendar
