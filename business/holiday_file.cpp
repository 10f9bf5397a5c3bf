// The holiday-file calls: nothing thrown crosses them, and a file object is
// never changed once made.
#include "business/holidays/holiday_file.h"

#include <algorithm>
#include <memory>
#include <new>

#include "business/holidays/event_days.h"
#include "business/holidays/span_days.h"
#include "business/holidays/work_budget.h"

namespace {

using daykit::business::SpanTooLong;

// The holidays from first to last into the host's array, or their number.
template <typename Copy>
int Answer(std::size_t count, DaykitDateSerial* days, std::size_t capacity, std::size_t* out,
           Copy copy) {
  // A null array asks for the number alone, so a host can call once for the size and again with an
  // array that large.
  if (days == nullptr) {
    *out = count;
    return DAYKIT_BUSDAY_OK;
  }
  // *out is left as it was here, so after a short buffer the number still has to be asked for with
  // a null array.
  if (capacity < count) return DAYKIT_BUSDAY_SHORT_BUFFER;
  copy(days);
  *out = count;
  return DAYKIT_BUSDAY_OK;
}

}  // namespace

extern "C" int daykit_holiday_file_read(const char* path, DaykitHolidayFile** file) {
  if (path == nullptr || file == nullptr) return DAYKIT_BUSDAY_BAD_ARGUMENT;
  try {
    auto made = std::make_unique<DaykitHolidayFile>();
    // A refused file is handed over too, beside its status, because the object carries the reason.
    // The caller therefore has to free it after a refusal as well; when memory runs out *file is
    // not set.
    const int status = daykit::business::ReadHolidayFile(path, *made);
    *file = made.release();
    return status;
  } catch (const std::bad_alloc&) {
    return DAYKIT_BUSDAY_NO_MEMORY;
  }
}

// The text belongs to the file object and can be read only until that object is freed.
extern "C" const char* daykit_holiday_file_reason(const DaykitHolidayFile* file) {
  return file != nullptr ? file->reason.c_str() : "";
}

extern "C" int daykit_holiday_file_extent(const DaykitHolidayFile* file, DaykitDateSerial* first,
                                          DaykitDateSerial* last) {
  if (file == nullptr || first == nullptr || last == nullptr) return DAYKIT_BUSDAY_BAD_ARGUMENT;
  if (!file->reason.empty()) return DAYKIT_BUSDAY_BAD_FILE;
  *first = file->first;
  *last = file->last;
  return DAYKIT_BUSDAY_OK;
}

extern "C" int daykit_holiday_file_days(const DaykitHolidayFile* file, DaykitDateSerial first,
                                        DaykitDateSerial last, DaykitDateSerial* days,
                                        size_t capacity, size_t* count) {
  if (file == nullptr || count == nullptr || (days == nullptr && capacity != 0)) {
    return DAYKIT_BUSDAY_BAD_ARGUMENT;
  }
  if (!file->reason.empty()) return DAYKIT_BUSDAY_BAD_FILE;
  if (first > last) {
    *count = 0;
    return DAYKIT_BUSDAY_OK;
  }
  if (!file->calendar) {
    // first <= last holds from here on, so the second search may begin where the first ended. Both
    // ends belong to the span: a holiday on last is included.
    const auto from = std::lower_bound(file->days.begin(), file->days.end(), first);
    const auto to = std::upper_bound(from, file->days.end(), last);
    return Answer(static_cast<std::size_t>(to - from), days, capacity, count,
                  [&](DaykitDateSerial* into) { std::copy(from, to, into); });
  }
  try {
    // Each call starts a new budget, shared by the span and the rules of every event, so it bounds
    // the answer as a whole and not one event at a time.
    daykit::business::WorkBudget budget{daykit::business::kStepsPerAnswer, DAYKIT_HOLIDAY_DAYS_MAX};
    daykit::business::SpanDays span(first, last, DAYKIT_HOLIDAY_DAYS_MAX, budget);
    daykit::business::RuleWork work(budget);
    for (const daykit::business::HolidayEvent& event : file->events) {
      daykit::business::AddEventDays(event, first, last, work, span);
    }
    // The days are worked out in full even when only their number is wanted, so for an iCalendar
    // file the sizing call costs as much as the copying one.
    return Answer(span.Count(), days, capacity, count,
                  [&](DaykitDateSerial* into) { span.CopyTo(into); });
  } catch (const SpanTooLong&) {
    return DAYKIT_BUSDAY_SPAN_TOO_LONG;
  } catch (const std::bad_alloc&) {
    return DAYKIT_BUSDAY_NO_MEMORY;
  }
}

extern "C" void daykit_holiday_file_free(DaykitHolidayFile* file) {
  delete file;
}
