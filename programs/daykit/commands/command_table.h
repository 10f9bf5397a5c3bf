// The subcommands of daykit: what each takes, how it is documented, and the
// handler that calls its entry point.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "programs/daykit/loading/library.h"
#include "programs/daykit/text/date_text.h"

namespace daykit::host {

enum class Kind { kFlag, kText, kDate, kShort, kLong, kReal };

// A positional argument. `waived_by` names the option that stands in for it
// (OTHER is not needed with --today); it is then passed as 0.
struct OperandSpec {
  std::string_view name;
  Kind kind;
  std::string_view about;
  std::string_view waived_by = {};
};

struct OptionSpec {
  std::string_view name;  // "--style"
  Kind kind;              // kFlag takes no value
  std::string_view value_name;
  std::string_view about;
  // The values it takes, blank-separated, where value_name stands for them
  // (MODE); a value name such as "32|16" lists its own.
  std::string_view choices = {};
};

// The roll modes busday-offset takes, as the business library reads them.
inline constexpr std::string_view kRollModes =
    "raise nat forward following backward preceding modifiedfollowing modifiedpreceding";

// One argument after reading: dates and whole numbers in `whole`.
struct Value {
  bool given = false;
  std::int64_t whole = 0;
  double real = 0.0;
  std::string text;  // a kText value as written
};

// What applies to every subcommand.
struct Settings {
  LibraryRequest library;
  DateStyle dates;
  bool trim = false;
};

struct Command;
struct Session;

struct Call {
  const Command* command = nullptr;
  Settings settings;
  std::vector<Value> operands;                // in the order of the command's operands
  std::map<std::string_view, Value> options;  // only the options given

  bool Has(std::string_view option) const { return !options.empty() && options.contains(option); }
  const Value& Option(std::string_view option) const;
};

// Runs the call (stdout only) and returns the exit status. It takes the
// libraries it calls from the session (session.libraries.Edition() or
// .Business()), which opens each on its first use. Throws UsageError for a
// query it cannot answer (batch mode then goes on with the next one), and
// LibraryError when a library it calls cannot be loaded.
using Handler = int (*)(const Call& call, Session& session);

// Reads what every query of a run shares (files, option values) into the
// session before the first one runs; throws UsageError or LibraryError.
using Prepare = void (*)(const Call& call, Session& session);

// A shell line and what it prints; an empty output marks a popup, whose answer
// depends on the user.
struct Example {
  std::string_view command;  // "daykit dow 2024-01-05"
  std::string_view output;   // lines separated by \n, without the last newline
};

struct Command {
  std::string_view name;
  std::string_view entry_point;  // the 32-bit export name, or empty
  std::string_view summary;      // one line
  std::string_view description;  // a short paragraph
  std::vector<OperandSpec> operands;
  std::vector<OptionSpec> options;
  std::vector<Example> examples;
  Handler run;
  Prepare prepare = nullptr;
};

std::span<const Command> Commands();
const Command* FindCommand(std::string_view name);

// The options every subcommand takes.
std::span<const OptionSpec> CommonOptions();

// The options of batch mode, taken by every subcommand with operands.
std::span<const OptionSpec> BatchOptions();
// A command's own options and, where it has operands, the batch options.
std::vector<OptionSpec> OptionsOf(const Command& command);

}  // namespace daykit::host
