// The help texts: the whole program's and one per subcommand.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "programs/daykit/commands/command_table.h"
#include "programs/daykit/loading/file_names.h"

namespace daykit::host {

// The text starts with the usage line and ends with kExitStatus, whose own newline closes it, so
// it can be written out as it is.
std::string ProgramHelp();
// Takes everything from `command` and the shared tables, without loading the library. It ends in a
// newline like the program's text.
std::string CommandHelp(const Command& command);

// What the help texts share with the manual page.
std::string Usage(const Command& command);          // "daykit dow [--abbreviate] ... DATE"
std::string OptionLabel(const OptionSpec& option);  // "--style TEXT"
// "Entry point: SinceBOY, or SINCEBOY with --edition 16." (the editions'
// names of the command's entry point).
std::string EntryPointAbout(const Command& command);
// The --date-format rules before the directives' table: "text is copied, ...".
std::string DateFormatAbout();
// The examples of daykit --help, the manual page's EXAMPLES.
std::span<const Example> ProgramExamples();

// Columns are set by hand, with the explanations after 22 characters. The manual page drops
// everything up to the first newline, so the heading must stay alone on the first line. Several
// forms name the same day: 81457 counted from 1800-12-28 and 45296 counted from 1899-12-30 are
// both 2024-01-05, as is 05/01/2024 read day first. The offset form 2024-01-05-30 is 2023-12-06.
inline constexpr std::string_view kDateForms =
    "Dates are read as:\n"
    "  2024-01-05          ISO 8601; other years than 0000..9999 with a sign and at\n"
    "                      least four digits: +10000-01-01, -0001-12-31\n"
    "  today, tomorrow, yesterday, in any letter case\n"
    "  today+7, 2024-01-05-30\n"
    "                      either of those and an offset in whole days, no blanks\n"
    "  2024-01-05T10:00, '2024-01-05 10:00:00+01:00'\n"
    "                      an ISO date and a time of day HH:MM[:SS[.frac]] with an\n"
    "                      optional zone (Z, +HH:MM, +HHMM or +HH, or -, hours 00\n"
    "                      to 23, minutes 00 to 59), after T or one blank: the\n"
    "                      date written\n"
    "  81457               with --serial, a day number (0 is 1800-12-28)\n"
    "  45296, 45296.75     with --serial-base sheet, a spreadsheet's serial (0 is\n"
    "                      1899-12-30, as LibreOffice counts; from 61, 1900-03-01,\n"
    "                      every spreadsheet agrees) and a time of day, dropped\n"
    "  05/01/2024          with --input-format '%d/%m/%Y': that format alone\n";

// DateFormatAbout puts this last, so in --help it stands right above the table that carries the *
// marks. By its rule for %y, 69 is 1969 and 68 is 2068; by its rule on completeness, %d/%m alone
// is not enough, since it reads no year.
inline constexpr std::string_view kInputFormatAbout =
    "--input-format reads the directives marked *, matching the whole text:\n"
    "other characters stand for themselves, a blank (%n, %t) for any run of\n"
    "blanks; numbers may have fewer digits and leading blanks; names are full or\n"
    "three letters in any case; %y alone is 1969..2068 (69..99, 00..68). The\n"
    "format reads a year and a day (a month and its day, or %j); a weekday must\n"
    "be the date's. Flags and widths are not read.\n";

// The manual page cuts this text after the first colon and blank and overwrites the next letter
// with a capital A. The opening must therefore remain a title, a colon, one blank and a word
// starting with "a"; with "Batch mode: a command" the cut falls at index 12.
inline constexpr std::string_view kBatchMode =
    "Batch mode: a command with one operand takes several, one result line each\n"
    "(daykit dow 2024-01-05 2024-01-06), and every command with operands reads one\n"
    "query per line from standard input with - as its only operand, or from\n"
    "--input FILE. A line holds the operands of one call separated by blanks, tabs\n"
    "or commas (a run of them counts as one; a time of day after one blank stays\n"
    "with its date); CRLF line ends are read. Options apply to every query. A bad\n"
    "query prints an empty line, so that rows stay aligned, and one stderr line\n"
    "naming its line (or argument) number; the run goes on and ends with status 2.\n"
    "A run whose every query was answered ends with 0, whatever the answers (a no\n"
    "of is-busday too). Results are written in blocks, flushed whenever the input\n"
    "would wait.\n";

// The file name and search path are macros pasted between literals, so they must expand to string
// literals themselves. Their length decides how wide these lines get. The text ends in one
// newline, and ProgramHelp adds the blank line after it.
inline constexpr std::string_view kProgramAbout =
    "Calls the DayKit library's entry points from the shell. The library is loaded\n"
    "at run time: " DAYKIT_FILE_NAME32
    " beside this program, in ../lib from it, or\n" DAYKIT_SYSTEM_SEARCH
    ". Dates are printed as YYYY-MM-DD unless --serial or\n"
    "--date-format asks otherwise.\n";

// Read before the subcommand like the common options, but not one of them: it
// needs no subcommand.
inline constexpr OptionSpec kVersionOption = {
    "--version", Kind::kFlag, "", "(-V) daykit's version, the library's or why none loads"};

// The help prints these line breaks as they stand, while the manual page fills the text into a
// paragraph. Nothing here may depend on columns, unlike kDateForms and kHolidayFiles.
inline constexpr std::string_view kNumberForms =
    "Numbers are decimal: whole numbers [+-]digits, others [+-]digits[.digits]\n"
    "[e[+-]digits] (.5 and 5. too), inf, infinity or nan in any letter case; no\n"
    "hex, no blanks. Too large and too small are refused alike (status 2): a real\n"
    "that would round to infinity, or to 0 when it is not 0, and a whole number\n"
    "outside its command's range.\n";

// Both the help of commands with --holidays and the manual page keep this layout, so the indents
// are part of the text. An event's end day is not itself covered: DTSTART 20240101 with DTEND
// 20240103 gives 1 and 2 January. The limit of 8388608 holidays is 2^23.
inline constexpr std::string_view kHolidayFiles =
    "Holiday files (--holidays FILE) are read by the business library, in one of\n"
    "two forms:\n"
    "  ISO dates   one a line, YYYY-MM-DD (other years with a sign, +10000-01-01),\n"
    "              blanks around it, # comments, blank lines skipped\n"
    "  iCalendar   a file named *.ics or starting with BEGIN:VCALENDAR. Its\n"
    "              holidays are its all-day events: those whose DTSTART is a date\n"
    "              (DTSTART;VALUE=DATE:20240101) or that are marked\n"
    "              X-MICROSOFT-CDO-ALLDAYEVENT:TRUE; an event with a time of day\n"
    "              (a meeting) is none, nor is a cancelled one. Each covers its\n"
    "              days up to DTEND or for DURATION; every value of every RRULE,\n"
    "              RDATE and EXDATE counts, a rule that repeats within a day adds\n"
    "              each day once, RECURRENCE-ID moves an instance; exact for any\n"
    "              year, and times are read as written\n"
    "UTF-8 with or without a byte-order mark, or UTF-16 with one. A fault is\n"
    "named FILE:LINE: reason (status 2). A file over 16 MiB is refused, and so is\n"
    "a span that holds more than 8388608 holidays or takes over 2^28 steps.\n";

// Both help texts end with this, right after "Exit status: ", so it begins in lower case and
// carries the final newline. Status 1 is what RunIsBusday returns for a "no"; in batch mode the
// same answer leaves the status at 0, as kBatchMode says, and the two texts must keep agreeing.
inline constexpr std::string_view kExitStatus =
    "0 done; 1 no from is-busday for one date; 2 a bad argument (the\n"
    "message names it, nothing on stdout); 3 the library cannot be loaded or\n"
    "lacks an entry point; 4 a popup found no display, no font or no popup\n"
    "module (its defined result is still printed); 5 the output could not be\n"
    "written (a full disk, a closed stdout; batch mode stops at the first result\n"
    "lost).\n";

}  // namespace daykit::host
