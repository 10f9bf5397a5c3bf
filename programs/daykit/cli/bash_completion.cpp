#include "programs/daykit/cli/bash_completion.h"

#include <set>
#include <string_view>
#include <vector>

#include "programs/daykit/cli/help.h"
#include "programs/daykit/commands/command_table.h"

namespace daykit::host {
namespace {

// The words a date may be, besides digits.
constexpr std::string_view kDateWords = "today tomorrow yesterday";

std::string Joined(const std::set<std::string>& words, std::string_view separator) {
  std::string out;
  for (const std::string& word : words) {
    if (!out.empty()) out += separator;
    out += word;
  }
  return out;
}

std::set<std::string> Names(std::span<const OptionSpec> options) {
  std::set<std::string> names;
  for (const OptionSpec& option : options) names.emplace(option.name);
  return names;
}

// The common options and every subcommand's, a name shared by two
// subcommands once per subcommand.
std::vector<OptionSpec> AllOptions() {
  std::vector<OptionSpec> all(CommonOptions().begin(), CommonOptions().end());
  for (const Command& command : Commands()) {
    const std::vector<OptionSpec> own = OptionsOf(command);
    all.insert(all.end(), own.begin(), own.end());
  }
  return all;
}

// Every option that takes a value, with what to offer for it: its choices
// (those of a value name such as "32|16" too), files for a PATH or FILE, the date words for a
// date, nothing for free text.
std::string ValueCases() {
  std::set<std::string> choices, files, dates, free;
  const auto add = [&](const OptionSpec& option) {
    if (option.kind == Kind::kFlag) return;
    const std::string name(option.name);
    std::string words(option.choices);
    if (words.empty() && option.value_name.find('|') != std::string_view::npos) {
      words = option.value_name;
      for (char& c : words) c = c == '|' ? ' ' : c;
    }
    if (!words.empty()) {
      choices.insert("    " + name + ") COMPREPLY=($(compgen -W '" + words + "' -- \"$cur\")); " +
                     "return 0 ;;\n");
    } else if (option.value_name == "PATH" || option.value_name == "FILE") {
      files.insert(name);
    } else if (option.kind == Kind::kDate) {
      dates.insert(name);
    } else {
      free.insert(name);
    }
  };
  for (const OptionSpec& option : AllOptions()) add(option);
  std::string out = Joined(choices, "");
  if (!files.empty()) {
    out += "    " + Joined(files, "|") +
           ")\n"
           "      compopt -o filenames 2>/dev/null\n"
           "      COMPREPLY=($(compgen -f -- \"$cur\")); return 0 ;;\n";
  }
  if (!dates.empty()) {
    out += "    " + Joined(dates, "|") + ") COMPREPLY=($(compgen -W '" + std::string(kDateWords) +
           "' -- \"$cur\")); return 0 ;;\n";
  }
  if (!free.empty()) out += "    " + Joined(free, "|") + ") COMPREPLY=(); return 0 ;;\n";
  return out;
}

std::string ValueOptions() {
  std::set<std::string> names;
  for (const OptionSpec& option : AllOptions()) {
    if (option.kind != Kind::kFlag) names.emplace(option.name);
  }
  return Joined(names, "|");
}

// Per subcommand: its own options, and the date words where it reads a date.
std::string CommandCases() {
  std::string out;
  for (const Command& command : Commands()) {
    bool dates = false;
    for (const OperandSpec& operand : command.operands) dates |= operand.kind == Kind::kDate;
    out += "    " + std::string(command.name) + ") options='" +
           Joined(Names(OptionsOf(command)), " ") + "' operands='" +
           std::string(dates ? kDateWords : "") + "' ;;\n";
  }
  return out;
}

}  // namespace

std::string BashCompletion() {
  std::set<std::string> commands;
  for (const Command& command : Commands()) commands.emplace(command.name);
  std::set<std::string> common = Names(CommonOptions());
  common.emplace(kVersionOption.name);

  std::string out =
      "# bash completion for daykit, made from its command table.\n"
      "_daykit() {\n"
      "  local cur=${COMP_WORDS[COMP_CWORD]} prev=\n"
      "  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
      "  # bash splits --edition=16 into --edition, = and 16.\n"
      "  [[ $prev == = ]] && ((COMP_CWORD > 1)) && prev=${COMP_WORDS[COMP_CWORD - 2]}\n"
      "  case $prev in\n" +
      ValueCases() +
      "  esac\n"
      "  # The subcommand is the first word that is neither an option, an\n"
      "  # option's value nor the word help.\n"
      "  local command= i\n"
      "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
      "    case ${COMP_WORDS[i]} in\n"
      "    " +
      ValueOptions() +
      ")\n"
      "      [[ ${COMP_WORDS[i + 1]} == = ]] && ((i++))\n"
      "      ((i++)) ;;\n"
      "    -* | help) ;;\n"
      "    *) command=${COMP_WORDS[i]}; break ;;\n"
      "    esac\n"
      "  done\n"
      "  local common='" +
      Joined(common, " ") +
      "'\n"
      "  local options= operands='" +
      Joined(commands, " ") +
      "'\n"
      "  case $command in\n"
      "    '') ;;\n" +
      CommandCases() +
      "    *) return 0 ;;\n"
      "  esac\n"
      "  if [[ $cur == -* ]]; then\n"
      "    COMPREPLY=($(compgen -W \"$options $common\" -- \"$cur\"))\n"
      "  else\n"
      "    COMPREPLY=($(compgen -W \"$operands\" -- \"$cur\"))\n"
      "  fi\n"
      "}\n"
      "complete -F _daykit daykit\n";
  return out;
}

}  // namespace daykit::host
