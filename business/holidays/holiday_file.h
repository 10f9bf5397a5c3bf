// The holiday file behind the opaque DaykitHolidayFile: what a read gives,
// kept unchanged until it is freed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "business/holidays/ics_calendar.h"
#include "daykit_business.h"

struct DaykitHolidayFile {
  std::string reason;  // "FILE:LINE: reason" of a refused file, else empty
  bool calendar = false;
  std::vector<std::int32_t> days;                      // an ISO file's, ascending and distinct
  std::vector<daykit::business::HolidayEvent> events;  // an iCalendar file's
  std::int32_t first = INT32_MAX, last = INT32_MIN;    // no holiday outside
};

namespace daykit::business {

// Fills `file` from the file at `path`; a refusal sets its reason and gives
// DAYKIT_BUSDAY_CANNOT_READ or DAYKIT_BUSDAY_BAD_FILE. Throws std::bad_alloc.
int ReadHolidayFile(const char* path, DaykitHolidayFile& file);

// The same from the file's bytes, `path` naming it (the fuzz target's way in).
int ReadHolidayBytes(std::string bytes, const char* path, DaykitHolidayFile& file);

}  // namespace daykit::business
