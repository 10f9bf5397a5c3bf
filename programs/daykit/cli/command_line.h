// Reading daykit's command line: the options (anywhere on the line, a
// command's own before or after its name), the subcommand and its operands,
// each value checked by its kind.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "programs/daykit/commands/command_table.h"

namespace daykit::host {

enum class Request { kRun, kHelp, kVersion };

// A run is one call, or a batch of queries: call.operands are then read per
// query, with the options of the command line.
struct CommandLine {
  Request request = Request::kRun;
  Call call;                         // call.command is null for the top-level help and --version
  std::vector<std::string> queries;  // several operands of a one-operand command
  std::optional<std::string> input;  // "-" (standard input) or the FILE of --input
};

// Throws UsageError naming the argument at fault; nothing is loaded or run.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments);

// Reads `words` as the operands of call.command into call.operands (reusing
// their storage), by the kinds of the command's table. Throws UsageError
// naming the operand at fault, a missing one or the first word too many.
void ReadOperands(std::span<const std::string_view> words, Call& call);

}  // namespace daykit::host
