/*
 * Writes daykit's manual page as roff text from the same command and option tables that serve the
 * program's help. ManPage puts the sections in order and calls CommandSection for each command and
 * OptionItem for each option. Text from the tables goes through Roff, directly or line by line
 * through Lines, while the markup around it is added unescaped.
 */
#include "tools/daykit/man_page.h"

#include <algorithm>

#include "tools/daykit/command_table.h"
#include "tools/daykit/help.h"

namespace daykit::host {
namespace {

// Text safe inside a roff line: backslashes written as \e, a leading control
// character defused, and with `code` every hyphen a minus so that options and
// commands copy and paste as typed.
std::string Roff(std::string_view text, bool code = false) {
  std::string out;
  for (const char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-' && code) {
      out += "\\-";
    } else {
      out += c;
    }
  }
  // A dot or apostrophe at the start of a line would be read as a request; \& prints nothing and
  // prevents that. Only the start of `text` is looked at, so text of several lines has to come
  // through Lines.
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

// One roff input line per text line; blank lines would end the paragraph.
std::string Lines(std::string_view text, bool code) {
  std::string out;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    if (end > 0) out += Roff(text.substr(0, end), code) + "\n";
    // The clamp covers a last line without a newline. "a\n\nb" gives the lines a and b, the empty
    // one between them being dropped.
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return out;
}

// .TP takes the next input line as the label, so the name and its value must stay on one line,
// with the description on the line after it.
std::string OptionItem(const OptionSpec& option) {
  std::string item = ".TP\n\\fB" + Roff(option.name, true) + "\\fR";
  if (option.kind != Kind::kFlag) item += " \\fI" + Roff(option.value_name, true) + "\\fR";
  return item + "\n" + Roff(option.about) + "\n";
}

std::string CommandSection(const Command& command) {
  std::string out = ".SS " + Roff(command.name, true) + "\n";
  out += ".B " + Roff(Usage(command), true) + "\n.br\n";
  // The full stop after the summary is added here, so the table's text should come without one.
  out += Roff(command.summary) + ".\n.PP\n" + Roff(command.description) + "\n";
  if (!command.entry_point.empty()) {
    out += ".PP\nEntry point: \\fB" + Roff(command.entry_point) +
           "\\fR (capitals in the 16-bit edition).\n";
  }
  for (const OperandSpec& operand : command.operands) {
    out += ".TP\n\\fI" + Roff(operand.name) + "\\fR\n" + Roff(operand.about) + "\n";
    if (!operand.waived_by.empty()) {
      out += "(not needed with \\fB" + Roff(operand.waived_by, true) + "\\fR)\n";
    }
  }
  for (const OptionSpec& option : OptionsOf(command)) out += OptionItem(option);
  if (!command.examples.empty()) {
    out += ".PP\nExamples:\n.RS\n.nf\n";
    for (const Example& example : command.examples) {
      // With the "$ " in front, the command never starts the line, so a leading dot in it could
      // not act as a request.
      out += "$ " + Roff(example.command, true) + "\n" + Lines(example.output, true);
    }
    // Closes both modes opened above; otherwise the rest of the page would stay indented and
    // unfilled.
    out += ".fi\n.RE\n";
  }
  return out;
}

}  // namespace

std::string ManPage(std::string_view version) {
  // The empty third argument is the date, so the page depends only on the version and the tables,
  // not on the day it is built.
  std::string out = ".TH DAYKIT 1 \"\" \"daykit " + Roff(version) + "\" \"User Commands\"\n";
  out += ".nh\n";  // option names stay whole
  out += ".SH NAME\ndaykit \\- call the DayKit library's entry points from the shell\n";
  out +=
      ".SH SYNOPSIS\n.B daykit\n[\\fIOPTIONS\\fR] \\fICOMMAND\\fR [\\fIARGUMENTS\\fR] "
      "[\\fIOPTIONS\\fR]\n.br\n.B daykit\n\\fICOMMAND\\fR \\fB\\-\\-help\\fR\n";
  out += ".SH DESCRIPTION\n" + Lines(kProgramAbout, false);
  out += ".PP\n" + Lines(kNumberForms, false);
  out += ".SH COMMANDS\n";
  for (const Command& command : Commands()) out += CommandSection(command);
  out += ".SH OPTIONS\nThese go anywhere on the line.\n";
  for (const OptionSpec& option : CommonOptions()) out += OptionItem(option);
  out += OptionItem(kVersionOption);
  out += ".SH EXIT STATUS\n" + Lines(kExitStatus, false);
  out += ".SH SEE ALSO\nThe header \\fIdaykit.h\\fR documents every entry point.\n";
  return out;
}

}  // namespace daykit::host
