// The help texts: the whole program's and one per subcommand.
#pragma once

#include <string>
#include <string_view>

#include "tools/daykit/command_table.h"

namespace daykit::host {

std::string ProgramHelp();
std::string CommandHelp(const Command& command);

// What the help texts share with the manual page.
std::string Usage(const Command& command);          // "daykit dow [--abbreviate] ... DATE"
std::string OptionLabel(const OptionSpec& option);  // "--style TEXT"

inline constexpr std::string_view kProgramAbout =
    "Calls the DayKit library's entry points from the shell. The library is loaded\n"
    "at run time: libdaykit32.so beside this program, in ../lib from it, or on the\n"
    "system's search path. Dates are read as YYYY-MM-DD, the word today, or a day\n"
    "number with --serial, and printed as YYYY-MM-DD unless --serial or\n"
    "--date-format asks otherwise.\n";

// Read before the subcommand like the common options, but not one of them: it
// needs no subcommand.
inline constexpr OptionSpec kVersionOption = {
    "--version", Kind::kFlag, "", "print daykit's and the library's versions, and exit"};

inline constexpr std::string_view kExitStatus =
    "0 done; 2 a bad argument (the message names it, nothing on\n"
    "stdout); 3 the library cannot be loaded or lacks an entry point; 4 a popup\n"
    "found no display.\n";

}  // namespace daykit::host
