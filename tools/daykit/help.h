// The help texts: the whole program's and one per subcommand.
#pragma once

#include <string>
#include <string_view>

#include "tools/daykit/command_table.h"
#include "tools/daykit/file_names.h"

namespace daykit::host {

std::string ProgramHelp();
std::string CommandHelp(const Command& command);

// What the help texts share with the manual page.
std::string Usage(const Command& command);          // "daykit dow [--abbreviate] ... DATE"
std::string OptionLabel(const OptionSpec& option);  // "--style TEXT"

inline constexpr std::string_view kProgramAbout =
    "Calls the DayKit library's entry points from the shell. The library is loaded\n"
    "at run time: " DAYKIT_FILE_NAME32
    " beside this program, in ../lib from it, or\n" DAYKIT_SYSTEM_SEARCH
    ". Dates are printed as YYYY-MM-DD unless --serial or\n"
    "--date-format asks otherwise.\n";

// Read before the subcommand like the common options, but not one of them: it
// needs no subcommand.
inline constexpr OptionSpec kVersionOption = {
    "--version", Kind::kFlag, "", "print daykit's and the library's versions, and exit"};

inline constexpr std::string_view kNumberForms =
    "Numbers are decimal: whole numbers [+-]digits, others [+-]digits[.digits]\n"
    "[e[+-]digits] (.5 and 5. too), inf, infinity or nan in any letter case; no\n"
    "hex, no blanks. Too large and too small are refused alike (status 2): a real\n"
    "that would round to infinity, or to 0 when it is not 0, and a whole number\n"
    "outside its command's range.\n";

inline constexpr std::string_view kExitStatus =
    "0 done; 2 a bad argument (the message names it, nothing on\n"
    "stdout); 3 the library cannot be loaded or lacks an entry point; 4 a popup\n"
    "found no display; 5 the output could not be written (a full disk, a closed\n"
    "stdout).\n";

}  // namespace daykit::host
