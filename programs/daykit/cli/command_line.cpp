#include "programs/daykit/cli/command_line.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "programs/daykit/failure.h"
#include "programs/daykit/text/date_format.h"
#include "programs/daykit/text/input_format.h"
#include "programs/daykit/text/numbers.h"

namespace daykit::host {
namespace {

struct Word {
  std::string text;
  bool option;  // "--name" or "--name=value" (not after "--")
};

// A word is an option when it starts with "-" and is neither a number ("-5",
// "-.5", "-inf", "-nan") nor a negative date ("-0001-12-31"); a lone "-"
// names standard input.
bool LooksLikeOption(const std::string& word) {
  if (word.size() < 2 || word[0] != '-') return false;
  double number = 0.0;
  return !(word[1] >= '0' && word[1] <= '9') && word[1] != '.' &&
         ReadReal(word, number) == RealReading::kNotDecimal;
}

const OptionSpec* FindOption(std::span<const OptionSpec> options, std::string_view name) {
  for (const OptionSpec& option : options) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

// A command's own option, or one of batch mode where the command has operands.
const OptionSpec* CommandOption(const Command& command, std::string_view name) {
  const OptionSpec* spec = FindOption(command.options, name);
  if (spec == nullptr && !command.operands.empty()) spec = FindOption(BatchOptions(), name);
  return spec;
}

// Before the command is named, an option of any command: the words are read
// by its kind (whether it takes a value), which every command that has an
// option of that name shares.
const OptionSpec* AnyCommandOption(std::string_view name) {
  for (const Command& command : Commands()) {
    if (const OptionSpec* spec = CommandOption(command, name)) return spec;
  }
  return nullptr;
}

std::string Where(const Command* command) {
  return command != nullptr ? "daykit " + std::string(command->name) + " --help" : "daykit --help";
}

// A whole number operand within [low, high]: digits and a sign only, a value
// outside the range refused as such.
std::int64_t WholeOperand(std::string_view what, std::string_view text, std::int64_t low,
                          std::int64_t high) {
  if (const auto whole = ReadWhole(text, low, high)) return *whole;
  const std::string range = " from " + std::to_string(low) + " to " + std::to_string(high);
  if (IsWholeText(text)) throw UsageError(Quoted(what, text) + " is out of range:" + range);
  throw UsageError(Quoted(what, text) + " is not a whole number: write [+-]digits," + range);
}

// Reads one value of `kind` into `value`, reusing its storage; `what` names
// it in messages.
void ReadValue(Kind kind, std::string_view what, std::string_view text, const DateStyle& dates,
               Value& value) {
  value.given = true;
  if (kind == Kind::kText) value.text.assign(text);
  const auto quoted = [&] { return Quoted(what, text); };
  switch (kind) {
    case Kind::kFlag:
    case Kind::kText:
      break;
    case Kind::kDate:
      value.whole = ReadDate(what, text, dates);
      break;
    case Kind::kShort:
      value.whole = WholeOperand(what, text, std::numeric_limits<std::int16_t>::min(),
                                 std::numeric_limits<std::int16_t>::max());
      break;
    case Kind::kLong:
      value.whole = WholeOperand(what, text, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max());
      break;
    case Kind::kReal:
      switch (ReadReal(text, value.real)) {
        case RealReading::kRead:
          break;
        case RealReading::kNotDecimal:
          throw UsageError(quoted() + " is not a number: " + std::string(kRealForms));
        case RealReading::kOutOfRange:
          throw UsageError(quoted() + " is out of range: " + std::string(kRealRange));
      }
      break;
  }
}

}  // namespace

void ReadOperands(std::span<const std::string_view> words, Call& call) {
  const Command& command = *call.command;
  const std::size_t count = command.operands.size();
  if (call.operands.size() != count) call.operands.resize(count);
  if (words.size() > count) {
    throw UsageError("unexpected " + Quoted("argument", words[count]) + " (see " + Where(&command) +
                     ")");
  }
  for (std::size_t k = 0; k < count; ++k) {
    const OperandSpec& operand = command.operands[k];
    if (k < words.size()) {
      ReadValue(operand.kind, operand.name, words[k], call.settings.dates, call.operands[k]);
    } else if (!operand.waived_by.empty() && call.Has(operand.waived_by)) {
      call.operands[k] = Value{};
    } else {
      throw UsageError("missing " + std::string(operand.name) + " (" + std::string(operand.about) +
                       "; see " + Where(&command) + ")");
    }
  }
}

namespace {

void ApplyCommon(Settings& settings, std::string_view name, const std::string& value) {
  if (name == "--edition") {
    if (value == "32") {
      settings.library.edition = DAYKIT_EDITION32;
    } else if (value == "16") {
      settings.library.edition = DAYKIT_EDITION16;
    } else {
      throw UsageError("--edition '" + value + "' is neither 32 nor 16");
    }
  } else if (name == "--library") {
    if (value.empty()) throw UsageError("--library '' names no file");
    settings.library.path = value;
  } else if (name == "--by-ordinal") {
    settings.library.by_ordinal = true;
  } else if (name == "--serial") {
    settings.dates.serial = true;
  } else if (name == "--serial-base") {
    if (value != "daykit" && value != "sheet") {
      throw UsageError(Quoted("--serial-base", value) + " is neither daykit nor sheet");
    }
    settings.dates.serial = true;
    settings.dates.sheet_serial = value == "sheet";
  } else if (name == "--input-format") {
    CheckInputFormat(value);
    settings.dates.input_formatted = true;
    settings.dates.input_format = value;
  } else if (name == "--date-format") {
    CheckDateFormat(value);
    settings.dates.formatted = true;
    settings.dates.format = value;
  } else if (name == "--trim") {
    settings.trim = true;
  }
}

// What the words said, kept until the request can be decided.
struct Words {
  bool help = false;
  bool version = false;
  bool options_end = false;
  bool help_word = false;                // "daykit help [COMMAND]"
  std::vector<std::string> positionals;  // after the subcommand's name
  struct Pending {
    std::string name;
    bool flag;  // as the words were read: no value
    std::string value;
  };
  std::vector<Pending> command_options;  // read once the command and every common option is known
};

// A word that is no option: "help" or the subcommand's name first, then the
// subcommand's operands.
void ReadPlainWord(const std::string& word, Call& call, Words& words) {
  if (call.command != nullptr) {
    words.positionals.push_back(word);
  } else if (word == "help" && !words.help_word) {
    words.help_word = true;
  } else if ((call.command = FindCommand(word)) == nullptr) {
    throw UsageError("unknown command '" + word + "' (see daykit --help)");
  }
}

// The option spelled by arguments[i], with its value from "=value" or the
// next word (then `i` steps past it). Common options apply at once; a
// command's own options, on either side of its name, wait in `words`.
void ReadOption(const std::vector<std::string>& arguments, std::size_t& i, CommandLine& line,
                Words& words) {
  const std::string& word = arguments[i];
  Call& call = line.call;
  const std::size_t equals = word.find('=');
  const std::string name = word.substr(0, equals);
  const OptionSpec* common = FindOption(CommonOptions(), name);
  const OptionSpec* spec = common;
  if (spec == nullptr) {
    spec = call.command != nullptr ? CommandOption(*call.command, name) : AnyCommandOption(name);
  }
  if (spec == nullptr) {
    throw UsageError("unknown option " + name + " (see " + Where(call.command) + ")");
  }
  std::string value;
  if (spec->kind != Kind::kFlag) {
    if (equals != std::string::npos) {
      value = word.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      value = arguments[++i];
    } else {
      throw UsageError("option " + name + " needs a value " + std::string(spec->value_name) +
                       " (see " + Where(call.command) + ")");
    }
  } else if (equals != std::string::npos) {
    throw UsageError("option " + name + " takes no value (see " + Where(call.command) + ")");
  }
  if (common != nullptr) {
    ApplyCommon(call.settings, name, value);
  } else {
    words.command_options.push_back({name, spec->kind == Kind::kFlag, value});
  }
}

// A command's option once the command is known: one of its own, read as it
// was read before the name; --input at most once.
void ApplyCommandOption(const Words::Pending& pending, CommandLine& line) {
  Call& call = line.call;
  const Command& command = *call.command;
  const OptionSpec* spec = CommandOption(command, pending.name);
  if (spec == nullptr) {
    throw UsageError("unknown option " + pending.name + " (see " + Where(&command) + ")");
  }
  if ((spec->kind == Kind::kFlag) != pending.flag) {
    throw UsageError("option " + pending.name + " is read another way by this command: give it " +
                     "after the command's name (see " + Where(&command) + ")");
  }
  if (pending.name == "--input") {
    if (line.input) {
      throw UsageError("--input is given twice (" + Quoted("--input", *line.input) + " and " +
                       Quoted("--input", pending.value) + "): a run reads one FILE");
    }
    if (pending.value.empty()) throw UsageError("--input '' names no file");
    line.input = pending.value;
    return;
  }
  ReadValue(spec->kind, spec->name, pending.value, call.settings.dates, call.options[spec->name]);
}

// Every option goes anywhere, before or after the command's name.
Words ReadWords(const std::vector<std::string>& arguments, CommandLine& line) {
  Words words;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    if (words.options_end || !LooksLikeOption(word)) {
      ReadPlainWord(word, line.call, words);
    } else if (word == "--") {
      words.options_end = true;
    } else if (word == "-h" || word == "--help") {
      words.help = true;
    } else if (word == "--version" || word == "-V") {
      words.version = true;
    } else {
      ReadOption(arguments, i, line, words);
    }
  }
  return words;
}

// Sets the request once every word is read; true when it is help or the
// version, which need no command. Otherwise a command was named.
bool DecidedWithoutCommand(const Words& words, CommandLine& line) {
  if (words.help || words.help_word) {
    line.request = Request::kHelp;
    return true;
  }
  if (line.call.command == nullptr) {
    if (words.version) {
      line.request = Request::kVersion;
      return true;
    }
    throw UsageError("missing COMMAND (see daykit --help)");
  }
  if (words.version) throw UsageError("--version takes no command (see daykit --help)");
  return false;
}

// Batch mode: queries from a file or standard input, or several operands of
// a one-operand command, one query each. True when the run is a batch.
bool DecidedBatch(std::vector<std::string>& positionals, CommandLine& line) {
  const Command& command = *line.call.command;
  const bool batch_input = line.input.has_value();
  const bool dash = !command.operands.empty() &&
                    std::find(positionals.begin(), positionals.end(), "-") != positionals.end();
  if (batch_input || dash) {
    if (batch_input && !positionals.empty()) {
      throw UsageError("--input takes the queries from FILE: unexpected argument '" +
                       positionals[0] + "' (see " + Where(&command) + ")");
    }
    if (positionals.size() > 1) {
      throw UsageError("'-' reads the queries from standard input and comes alone (see " +
                       Where(&command) + ")");
    }
    if (!batch_input) line.input = "-";
    return true;
  }
  if (command.operands.size() == 1 && positionals.size() > 1) {
    line.queries = std::move(positionals);
    return true;
  }
  return false;
}

void ReadInto(const std::vector<std::string>& arguments, CommandLine& line) {
  Words words = ReadWords(arguments, line);
  if (DecidedWithoutCommand(words, line)) return;
  Call& call = line.call;
  for (const Words::Pending& pending : words.command_options) ApplyCommandOption(pending, line);
  if (DecidedBatch(words.positionals, line)) return;
  const std::vector<std::string_view> operands(words.positionals.begin(), words.positionals.end());
  ReadOperands(operands, call);
}

}  // namespace

CommandLine ReadCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  try {
    ReadInto(arguments, line);
  } catch (const UsageError& error) {
    // Once the subcommand is known, its name leads the message.
    if (line.call.command == nullptr) throw;
    throw UsageError(std::string(line.call.command->name) + ": " + error.what());
  }
  return line;
}

}  // namespace daykit::host
