// The days of one holiday event that fall in a span.
#pragma once

#include <cstdint>

#include "business/holidays/ics_calendar.h"
#include "business/holidays/recurrence_days.h"
#include "business/holidays/span_days.h"

namespace daykit::business {

// Adds to `days` every day from `first` to `last` that an occurrence of
// `event` covers. An occurrence that starts before `first` and reaches into
// the span is found as the last such start, so a long event costs one step.
void AddEventDays(const HolidayEvent& event, std::int64_t first, std::int64_t last, RuleWork& work,
                  SpanDays& days);

}  // namespace daykit::business
