// Dates on the command line: how daykit reads a date argument and prints a
// DateSerial result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/values/day_number.h"

namespace daykit::host {

// A spreadsheet's day serials (the 1900 date system as LibreOffice counts
// it) count from 30 December 1899: the DayKit serial less this. They agree
// with every common spreadsheet's from 1 March 1900 (61) on; below, a sheet
// with the fictitious 29 February 1900 (60) names each serial one day later.
inline constexpr std::int64_t kSheetSerialZero = 36161;

// How dates are read and printed. Printed: ISO 8601 by default, a day number
// with --serial (a sheet's serial with --serial-base sheet), or in the format
// of --date-format (which wins over --serial). Read: by --input-format alone
// when it is given, else as ReadDate says.
struct DateStyle {
  bool serial = false;
  bool sheet_serial = false;  // serials are a sheet's (serial is then set too)
  bool formatted = false;
  std::string format;
  bool input_formatted = false;
  std::string input_format;
};

// The usual form alone, YYYY-MM-DD with a year 0000..9999: the day number of
// an existing day, or false for anything else (which ReadDate then reads or
// refuses). Batch mode reads most dates here.
bool ReadPlainDate(std::string_view text, std::int32_t& serial);

// Reads, in this order of trial:
// - with style.serial, a decimal day number ("81457", "-5"), or with
//   style.sheet_serial a sheet's serial ("45296"), whose fraction, a time of
//   day, is dropped ("45296.75" is the day 45296);
// - YYYY-MM-DD (a year beyond 0000..9999 as +YYYYY or -YYYY), or one of the
//   words today, tomorrow and yesterday in any letter case;
// - either followed by an offset in whole days, +N or -N with no blank
//   ("today+7", "2024-01-05-30");
// - or an ISO date followed by a time of day after "T" or one blank
//   ("2024-01-05T10:00", "2024-01-05 10:00:00+01:00"), which reads as its date.
// With style.input_formatted, the text is read by that format alone
// (ReadDateIn). Throws UsageError naming `what` (e.g. "DATE") for anything
// else, showing the forms, for a day that does not exist and for a date
// outside the int32 day-number range.
std::int32_t ReadDate(std::string_view what, std::string_view text, const DateStyle& style);

// The day number of a civil date as written in `text`; throws UsageError
// naming `what` and quoting `text` when the month or the day does not exist
// ("February 2023 has 28 days").
std::int64_t ExistingDay(std::string_view what, std::string_view text,
                         const runtime::CivilDay& civil);

// HH:MM[:SS[.fraction]] with an optional zone: Z, or +HH:MM, +HHMM or +HH
// (or -) with hours 00 to 23 and minutes 00 to 59. The zone is not applied:
// a date with a time reads as the date written. kBadZone: a time of day
// followed by a sign and anything but such an offset.
enum class TimeReading { kTime, kNotTime, kBadZone };
TimeReading ReadTimeOfDay(std::string_view text);

inline bool IsTimeOfDay(std::string_view text) {
  return ReadTimeOfDay(text) == TimeReading::kTime;
}

// YYYY-MM-DD; years outside 0000..9999 carry a sign and at least four digits.
std::string IsoDate(std::int64_t serial);

// The same text and a newline, in place: chars[start] up to the end of chars.
// Batch mode prints it for each line without building a string.
struct IsoLine {
  char chars[32];
  std::size_t start;
};
IsoLine IsoDateLine(std::int64_t serial);

std::string FormatDate(std::int32_t serial, const DateStyle& style);

}  // namespace daykit::host
