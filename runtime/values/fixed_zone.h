// A zone of one name and one offset all year, as TZ may give it. On Windows
// this is all of TZ that is read (by the libraries' today and by the daykit
// program's dates), since the C run-time reads TZ in a syntax of its own:
// Europe/Berlin there is a zone named "Eur" at UTC.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace daykit::runtime {

struct FixedZone {
  std::string name;
  long offset = 0;  // seconds east of UTC
};

// TZ's value read as a fixed zone: "" (UTC), "UTC", "GMT" (also after ':' or
// "Etc/"), or POSIX's std offset without a daylight part: a name of three or
// more letters, or <...> of letters, digits and signs, then [+-]hh[:mm[:ss]]
// counted west of Greenwich (hh up to 24). Nothing for any other text.
std::optional<FixedZone> FixedZoneOf(std::string_view tz);

#if defined(_WIN32)
// The process's TZ (its environment block, whichever C run-time set it) read
// as above; nothing when TZ is unset or not a fixed zone.
std::optional<FixedZone> FixedZoneOfEnvironment();
#endif

}  // namespace daykit::runtime
