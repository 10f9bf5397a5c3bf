// Placeholder until the calendar popup lands: no window, the defined result.
#include "calendar/calendar.h"

namespace daykit::calendar {

runtime::DateSerial CCalendar(runtime::DateSerial start) {
  return start != 0 ? start : runtime::TODAY();
}

}  // namespace daykit::calendar
