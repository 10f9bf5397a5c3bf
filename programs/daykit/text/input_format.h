// --input-format: dates read through a format of strptime's shape, the
// directives of --date-format's table that read (DateDirective::read).
//
// The format is matched from its start to its end against the whole text:
// - an ordinary character matches itself, and a blank, %n or %t any run of
//   white space, none too;
// - a number reads up to its field's digits, after optional blanks: %d %e %m
//   %y %C two, %j three, %u %w one, %Y four (or more after a sign, as in
//   +10000 and -0044);
// - %B %b %h read a month's name, %A %a a weekday's, full or three letters,
//   in any letter case;
// - %F is %Y-%m-%d, %D %m/%d/%y, %% a %;
// - %y alone reads as POSIX says: 69 to 99 are 1969 to 1999, 00 to 68 2000
//   to 2068; with %C it is the year within that century.
// E and O are taken and change nothing; flags and widths are --date-format's.
// The day is that of a year (%Y, or %y with or without %C) and of a month and
// a day of the month, or of a day of the year (%j); fields given twice must
// agree, and so must a weekday (%a %A %u %w) with the day.
#pragma once

#include <cstdint>
#include <string_view>

namespace daykit::host {

// Throws UsageError naming the first directive that --input-format does not
// read, and when the format does not give a whole day.
void CheckInputFormat(std::string_view format);

// The day number of `text` read by `format` (checked by CheckInputFormat).
// Throws UsageError naming `what` and quoting `text` when the text does not
// match the format, and for a day that does not exist.
std::int64_t ReadDateIn(std::string_view what, std::string_view text, std::string_view format);

}  // namespace daykit::host
