/*
 * Builds the help texts as strings from the command table, the option and operand specs and the
 * constants of help.h; nothing is printed here. ProgramHelp and CommandHelp append their sections
 * in reading order, leaving columns, examples and line breaking to the helpers in the unnamed
 * namespace. The functions outside it that help.h declares besides those two also feed the manual
 * page, so a change to their wording shows in both places. No state is kept between calls beyond
 * one constant table of examples.
 */
#include "programs/daykit/cli/help.h"

#include <algorithm>

#include "programs/daykit/loading/file_names.h"
#include "programs/daykit/text/date_format.h"
#include "programs/daykit/text/local_midnight.h"

namespace daykit::host {
namespace {

// A text as wide as the column or wider still gets one blank, so it cannot run into the next
// column: at width 22 a label of 20 characters gets 2 blanks and one of 25 gets 1. The comparison
// comes before the subtraction because both sizes are unsigned and the difference would wrap.
std::string Padded(std::string_view text, std::size_t width) {
  std::string line(text);
  line.append(width > line.size() ? width - line.size() : 1, ' ');
  return line;
}

// The descriptions start after 24 characters, 2 of indent and 22 of label; a label of 22 or more
// pushes its own description to the right.
void AppendOptions(std::string& out, std::span<const OptionSpec> options) {
  for (const OptionSpec& option : options) {
    out += "  " + Padded(OptionLabel(option), 22) + std::string(option.about) + "\n";
  }
}

// An example with an empty output shows its command alone. Blanks at the end of an output line are
// kept, as in cadate's "5-Jan-2024 ".
void AppendExamples(std::string& out, std::span<const Example> examples) {
  for (const Example& example : examples) {
    out += "  $ " + std::string(example.command) + "\n";
    std::string_view rest = example.output;
    while (!rest.empty()) {
      // The last line has no newline, so find gives npos and min turns that into the rest's
      // length.
      const std::size_t end = std::min(rest.find('\n'), rest.size());
      out += "  " + std::string(rest.substr(0, end)) + "\n";
      // Steps over the line and its newline, capped because remove_prefix past the end is
      // undefined. For "Friday\nSaturday" it removes 7 characters, then the remaining 8.
      rest.remove_prefix(std::min(end + 1, rest.size()));
    }
  }
}

// A paragraph broken into lines of at most 78 columns.
std::string Wrapped(std::string_view text) {
  std::string out;
  std::size_t column = 0;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find(' '), text.size());
    const std::string_view word = text.substr(0, end);
    // The 1 is the blank that would precede the word: at column 70 a word of 7 ends at 78 and
    // stays, one of 8 starts a new line. A word longer than 78 is not split but gets a line of its
    // own.
    if (column > 0 && column + 1 + word.size() > 78) {
      out += "\n";
      column = 0;
    } else if (column > 0) {
      out += " ";
      ++column;
    }
    out.append(word);
    column += word.size();
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return out + "\n";
}

// The directives of --date-format, from the formatter's own table.
std::string DateFormatHelp() {
  std::string out = "\nDate formats (--date-format): " + DateFormatAbout();
  for (const DateDirective& directive : DateDirectives()) {
    // The star marks the directives --input-format reads too, as kInputFormatAbout explains just
    // above the table. Letter and star are padded together to 4, so descriptions line up with or
    // without it.
    out += "  %" + Padded(std::string(1, directive.letter) + (directive.read ? " *" : ""), 4) +
           std::string(directive.about) + "\n";
  }
  return out;
}

}  // namespace

// Starts in mid-sentence because each caller supplies its own opening words. The greatest width
// comes from kMaxDateWidth, so the text follows the constant.
std::string DateFormatAbout() {
  return "text is copied, and each directive is\n"
         "%[flags][width]LETTER. Flags: - no padding, _ blanks, 0 zeros, ^ capitals;\n"
         "the width is at most " +
         std::to_string(kMaxDateWidth) +
         ". Names are English; %s, %z and %Z describe local\n"
         "midnight of the day (UTC where the system has no local time for its year).\n" +
         std::string(kZoneNote) + std::string(kInputFormatAbout);
}

// A name that capitals leave unchanged is the same in both editions and gets the shorter sentence.
// An empty name would pass that test too, so callers check entry_point first.
std::string EntryPointAbout(const Command& command) {
  std::string capitals(command.entry_point);
  // Changes a to z alone, whatever the locale; digits and underscores stay as they are.
  for (char& c : capitals) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  if (capitals == command.entry_point) return "Entry point: " + capitals + ", in both editions.";
  return "Entry point: " + std::string(command.entry_point) + ", or " + capitals +
         " with --edition 16.";
}

// The table is static because the returned span only points at it and must outlive the call.
std::span<const Example> ProgramExamples() {
  static const Example kExamples[] = {
      {"daykit demo", ""},
      {"daykit dow 2024-01-05 --trim", "Friday"},
      {"daykit cadate 2024-01-05", "5-Jan-2024 "},
      {"daykit --edition 16 --by-ordinal cadate 2023-12-25", "25-Dec-2023"},
      {"daykit --edition 16 --by-ordinal work-days 2024-01-07 2024-01-13", "5"},
      {"daykit bdate 2024-01-06 0", "2024-01-08"},
      {"daykit --serial bdate 2024-01-05 1", "81460"},
      {"daykit bdate 2024-01-05 1 --date-format '%d/%m/%Y'", "08/01/2024"},
      {"daykit round-off 1234.567 0.05", "1234.55"},
      {"daykit dow --trim 2024-01-05 2024-01-06", "Friday\nSaturday"},
      {"daykit --library ./" DAYKIT_FILE_NAME32 " --version", ""},
      {"printf '2024-01-05\\ntomorrow\\n' | daykit dow --trim -", ""},
      {"cut -d, -f1 orders.csv | daykit --serial bdate --next-day -", ""},
      {"d=$(daykit calendar --date 2024-01-05)", ""},
      {"x=$(daykit calculator)", ""},
  };
  return kExamples;
}

// A flag takes no value, so its name is the whole label.
std::string OptionLabel(const OptionSpec& option) {
  std::string label(option.name);
  if (option.kind != Kind::kFlag) label.append(" ").append(option.value_name);
  return label;
}

// Lists the command's own options, not the common ones. An operand that some option waives is
// bracketed like an option, since the call can be complete without it.
std::string Usage(const Command& command) {
  std::string usage = "daykit " + std::string(command.name);
  for (const OptionSpec& option : command.options) usage += " [" + OptionLabel(option) + "]";
  for (const OperandSpec& operand : command.operands) {
    if (operand.waived_by.empty()) {
      usage.append(" ").append(operand.name);
    } else {
      usage.append(" [").append(operand.name).append("]");
    }
  }
  return usage;
}

std::string ProgramHelp() {
  std::string out =
      "Usage: daykit [OPTIONS] COMMAND [ARGUMENTS] [OPTIONS]\n"
      "\n" +
      std::string(kProgramAbout) + "\n" + std::string(kDateForms) + "\n" +
      std::string(kNumberForms) + "\n" + std::string(kBatchMode) +
      "\n"
      "Commands:\n";
  for (const Command& command : Commands()) {
    out += "  " + Padded(command.name, 14) + std::string(command.summary) + "\n";
  }
  out += "\nOptions (anywhere on the line):\n";
  AppendOptions(out, CommonOptions());
  // kVersionOption is a single object outside any table; pointer and count make it a span of one.
  AppendOptions(out, {&kVersionOption, 1});
  out += DateFormatHelp();
  out += "\nExamples:\n";
  AppendExamples(out, ProgramExamples());
  out +=
      "\n"
      "Run daykit COMMAND --help for a command's arguments, options and examples.\n\n";
  out += "Exit status: " + std::string(kExitStatus);
  return out;
}

std::string CommandHelp(const Command& command) {
  std::string out = "Usage: " + Usage(command) + "\n\n";
  out += Wrapped(command.description);
  if (!command.entry_point.empty()) out += EntryPointAbout(command) + "\n";
  if (!command.operands.empty()) {
    out += "\nArguments:\n";
    for (const OperandSpec& operand : command.operands) {
      out += "  " + Padded(operand.name, 22) + std::string(operand.about) + "\n";
      if (!operand.waived_by.empty()) {
        // The 24 blanks are the indent and the label column, so the note stands under the
        // operand's description.
        out += std::string(24, ' ') + "not needed with " + std::string(operand.waived_by) + "\n";
      }
    }
  }
  if (!command.options.empty()) {
    out += "\nOptions (before or after the command's name):\n";
    AppendOptions(out, command.options);
  }
  const auto& options = command.options;
  // The long text on holiday files is added just for commands whose own options include
  // --holidays.
  if (std::any_of(options.begin(), options.end(),
                  [](const OptionSpec& option) { return option.name == "--holidays"; })) {
    out += "\n" + std::string(kHolidayFiles);
  }
  // A command without operands has nothing to read per query, so batch mode and its options are
  // left out.
  if (!command.operands.empty()) {
    out +=
        "\nBatch mode (see daykit --help): several queries at once, one result line\n"
        "each, an empty line for a bad one. With - as the only operand, one query per\n"
        "line of standard input, operands separated by blanks, tabs or commas.\n";
    AppendOptions(out, BatchOptions());
  }
  out += "\nCommon options:\n";
  AppendOptions(out, CommonOptions());
  out += "\nExamples:\n";
  AppendExamples(out, command.examples);
  out += "\n";
  out += "Exit status: " + std::string(kExitStatus);
  return out;
}

}  // namespace daykit::host
