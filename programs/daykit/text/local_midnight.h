// Local midnight of a day, for --date-format's %s, %z and %Z: when it is,
// its offset from UTC and the zone's name. Linux asks the C library (TZ, or
// the system's zone). Windows asks the system's own zone rules for the year,
// since its C run-time reads TZ in a syntax of its own (Europe/Berlin there
// is a zone named "Eur"); TZ is taken only where it is read here as Linux
// reads it: unset, empty (UTC), UTC or GMT, or a fixed offset such as JST-9
// or <+0530>-5:30 (runtime/values/fixed_zone.h). Every other TZ leaves the
// system's zone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/values/day_number.h"
#include "runtime/values/fixed_zone.h"

namespace daykit::host {

struct Midnight {
  std::int64_t seconds = 0;  // since 1970-01-01 00:00 UTC
  long offset = 0;           // seconds east of UTC
  std::string zone = "UTC";
};

// Where the system has no local time for the year (before 1601 or after 30827
// on Windows, beyond time_t's range or the C library's on Linux), the day is
// taken at midnight UTC.
Midnight LocalMidnight(const runtime::CivilDay& civil, std::int64_t serial);

// What --help says of %Z and of the zone, on this platform.
#if defined(_WIN32)
inline constexpr std::string_view kZoneNameAbout =
    "the system's zone name at local midnight (W. Europe Standard Time)";
inline constexpr std::string_view kZoneNote =
    "The zone, and with it today's date, is the system's; TZ is taken when it is\n"
    "empty, UTC, GMT or a fixed offset such as JST-9 or <+0530>-5:30.\n";
#else
inline constexpr std::string_view kZoneNameAbout = "name of the time zone at local midnight (CET)";
inline constexpr std::string_view kZoneNote = "";
#endif

}  // namespace daykit::host
