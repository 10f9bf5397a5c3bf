// Reading daykit's command line: the common options (anywhere on the line),
// the subcommand, its operands and options, each value checked by its kind.
#pragma once

#include <string>
#include <vector>

#include "tools/daykit/command_table.h"

namespace daykit::host {

enum class Request { kRun, kHelp, kVersion };

struct CommandLine {
  Request request = Request::kRun;
  Call call;  // call.command is null for the top-level help and --version
};

// Throws UsageError naming the argument at fault; nothing is loaded or run.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments);

}  // namespace daykit::host
