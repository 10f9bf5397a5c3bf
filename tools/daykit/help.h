// The help texts: the whole program's and one per subcommand.
#pragma once

#include <string>

#include "tools/daykit/command_table.h"

namespace daykit::host {

std::string ProgramHelp();
std::string CommandHelp(const Command& command);

}  // namespace daykit::host
