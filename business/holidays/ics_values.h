// The iCalendar values a holiday reader needs, each read to its grammar:
// DATE (YYYYMMDD), DATE-TIME (YYYYMMDDTHHMMSS, Z for UTC), DURATION
// (P1D, PT1H30M, P2W, ...) and PERIOD (a DATE-TIME, "/" and a DATE-TIME or a
// DURATION). Times are kept as written: a zone never moves a day.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "business/holidays/words.h"

namespace daykit::business {

// Why a value does not read; the caller names the property and the line.
struct ValueError {
  std::string reason;
};

// A date, or a date and a time of day as written.
struct Stamp {
  std::int64_t day = 0;     // DayKit day number
  std::int32_t second = 0;  // of the day, 0 .. 86400 (23:59:60 is 86400); 0 for a date
  bool is_date = false;
};

inline bool operator<(const Stamp& a, const Stamp& b) {
  return a.day != b.day ? a.day < b.day : a.second < b.second;
}

// YYYYMMDD, or YYYYMMDDTHHMMSS with an optional Z; `is_date` says which the
// value's type asks for (a date alone is read as a date either way).
Stamp ReadStamp(std::string_view text);

struct Duration {
  bool negative = false;
  bool has_time = false;  // a T part: hours, minutes or seconds
  std::int64_t days = 0;  // weeks count seven
  std::int64_t seconds = 0;
};
Duration ReadDuration(std::string_view text);

// The stamp `duration` after `start` (a negative duration goes back).
Stamp After(const Stamp& start, const Duration& duration);

struct Period {
  Stamp start;
  Stamp end;
};
Period ReadPeriod(std::string_view text);

}  // namespace daykit::business
