// CCalendar: the start, the event loop and the one way out.
#include "calendar/calendar.h"
#include "calendar/calendar_state.h"

namespace daykit::calendar {
namespace {

using runtime::DATE;
using runtime::Decision;

// One turn: takes an event and acts on it. CloseCalendar may end the call
// inside the turn (a pick, Enter); the caller then leaves the loop at once.
Decision Turn(CalendarState& s) {
  int event = runtime::NextEvent(s.window);
  if (event == runtime::kCloseWindow || event == runtime::kCloseDown) return Decision::Leave;
  if (event == runtime::kAlertedKey) {
    CalendarKey(s, runtime::KeyCode(s.window));
    return Decision::Skip;  // the key is consumed here
  }

  int accepted = runtime::AcceptedControl(s.window);
  if (accepted >= kFirstCell && accepted <= kLastCell) {
    const int day = DayInCell(s, accepted);
    if (day == 0) return Decision::Skip;
    s.current = DateOfDay(s, day);
    if (s.current > 0) {
      CloseCalendar(s);
      return Decision::Leave;
    }
  } else if (accepted == kToday) {
    s.current = runtime::TODAY();
  } else if (accepted >= kMonthBack && accepted <= kYearOn) {
    if (accepted == kMonthBack || accepted == kMonthOn) {
      s.month = static_cast<std::int16_t>(s.month + (accepted == kMonthOn ? 1 : -1));
    } else {
      s.year = static_cast<std::int16_t>(s.year + (accepted == kYearOn ? 1 : -1));
    }
    SettleMonth(s);
  } else {
    return Decision::Skip;
  }
  // The pressed button keeps the focus, so that Space presses it again; only
  // the navigation keys move the focus to the current day.
  FillMonth(s);
  return Decision::Continue;
}

}  // namespace

void CloseCalendar(CalendarState& s) {
  runtime::CloseWindow(s.window);
  s.result = s.current;
  s.closed = true;
}

runtime::DateSerial CheckedStartDate(runtime::DateSerial start) {
  runtime::DateSerial d = start == 0 ? runtime::TODAY() : start;
  if (d < DATE(1, 1, 1801) || d > DATE(12, 31, 2099)) d = runtime::TODAY();
  return d;
}

runtime::DateSerial CCalendar(runtime::DateSerial start) {
  CalendarState s;
  s.window = runtime::PrepareWindow("DayKit$assort", "CCALENDAR$SCREEN", {runtime::Bind(s.title)});

  s.current = CheckedStartDate(start);
  s.drawn_month = 0;
  s.drawn_year = 0;

  runtime::OpenWindow(s.window);
  FillMonth(s);
  AlertCalendarKeys(s);
  MarkCurrentDay(s);
  while (!s.closed) {
    Decision decision = Turn(s);
    if (s.closed) break;  // closed inside the turn: leave at once
    if (runtime::EndTurn(s.window, decision)) CloseCalendar(s);
  }

  runtime::EndLoops(s.window);
  runtime::FreeWindow(s.window);
  return s.result;
}

}  // namespace daykit::calendar
