#include "tools/daykit/command_line.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "tools/daykit/date_format.h"
#include "tools/daykit/failure.h"
#include "tools/daykit/numbers.h"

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
  return !(word[1] >= '0' && word[1] <= '9') && word[1] != '.' && !ReadReal(word);
}

const OptionSpec* FindOption(std::span<const OptionSpec> options, std::string_view name) {
  for (const OptionSpec& option : options) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

std::string Where(const Command* command) {
  return command != nullptr ? "daykit " + std::string(command->name) + " --help" : "daykit --help";
}

// Reads one value of `kind` into `value`, reusing its storage; `what` names
// it in messages.
void ReadValue(Kind kind, std::string_view what, std::string_view text, bool serials,
               Value& value) {
  value.given = true;
  if (kind == Kind::kText) value.text.assign(text);
  const auto quoted = [&] { return Quoted(what, text); };
  switch (kind) {
    case Kind::kFlag:
    case Kind::kText:
      break;
    case Kind::kDate:
      value.whole = ReadDate(what, text, serials);
      break;
    case Kind::kShort: {
      const auto whole = ReadWhole(text, std::numeric_limits<std::int16_t>::min(),
                                   std::numeric_limits<std::int16_t>::max());
      if (!whole) throw UsageError(quoted() + " is not a whole number from -32768 to 32767");
      value.whole = *whole;
      break;
    }
    case Kind::kLong: {
      const auto whole = ReadWhole(text, std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max());
      if (!whole)
        throw UsageError(quoted() + " is not a whole number from -2147483648 to 2147483647");
      value.whole = *whole;
      break;
    }
    case Kind::kReal: {
      const auto real = ReadReal(text);
      if (!real) throw UsageError(quoted() + " is not a number");
      value.real = *real;
      break;
    }
  }
}

}  // namespace

void ReadOperands(std::span<const std::string_view> words, Call& call) {
  const Command& command = *call.command;
  call.operands.resize(command.operands.size());
  if (words.size() > command.operands.size()) {
    throw UsageError("unexpected " + Quoted("argument", words[command.operands.size()]) + " (see " +
                     Where(&command) + ")");
  }
  for (std::size_t k = 0; k < command.operands.size(); ++k) {
    const OperandSpec& operand = command.operands[k];
    if (k < words.size()) {
      ReadValue(operand.kind, operand.name, words[k], call.settings.dates.serial, call.operands[k]);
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
    const OptionSpec* spec;
    std::string value;
  };
  std::vector<Pending> command_options;  // read once every common option is known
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
// next word (then `i` steps past it). Common options and --input apply at
// once; a subcommand's own options wait in `words`.
void ReadOption(const std::vector<std::string>& arguments, std::size_t& i, CommandLine& line,
                Words& words) {
  const std::string& word = arguments[i];
  Call& call = line.call;
  const std::size_t equals = word.find('=');
  const std::string name = word.substr(0, equals);
  const OptionSpec* common = FindOption(CommonOptions(), name);
  const OptionSpec* spec = common;
  if (spec == nullptr && call.command != nullptr) {
    spec = FindOption(call.command->options, name);
    if (spec == nullptr && !call.command->operands.empty()) {
      spec = FindOption(BatchOptions(), name);
    }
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
  } else if (name == "--input") {
    if (value.empty()) throw UsageError("--input '' names no file");
    line.input = value;
  } else {
    words.command_options.push_back({spec, value});
  }
}

// The common options go anywhere; a subcommand's own options after its name.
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
  for (const Words::Pending& pending : words.command_options) {
    ReadValue(pending.spec->kind, pending.spec->name, pending.value, call.settings.dates.serial,
              call.options[pending.spec->name]);
  }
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
