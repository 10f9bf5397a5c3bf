/*
 * Turns the command table and the shared help texts into roff source for the man macros. ManPage
 * appends the sections to one string in page order; text from the table and from help.h passes
 * through Roff, or Lines for several lines, while literals written here are roff already. Each
 * piece ends in a newline, because a request such as .SH is recognised only at the start of a
 * line. A piece that changes filling, indent or spacing changes it back before it returns.
 */
#include "programs/daykit/cli/man_page.h"

#include <algorithm>

#include "programs/daykit/cli/help.h"
#include "programs/daykit/commands/command_table.h"
#include "programs/daykit/loading/file_names.h"
#include "programs/daykit/text/date_format.h"

namespace daykit::host {
namespace {

// Text safe inside a roff line: backslashes written as \e, a leading control
// character defused, and with `code` every hyphen a minus so that options and
// commands copy and paste as typed.
std::string Roff(std::string_view text, bool code = false) {
  // Takes one line at a time: just the first character of the result is checked for a control
  // character, so text with newlines has to go through Lines.
  std::string out;
  for (const char c : text) {
    if (c == '\\') {
      // A bare backslash would start a roff escape. The printf example's \n becomes \en here and
      // prints as \n again.
      out += "\\e";
    } else if (c == '-' && code) {
      // A plain hyphen may be printed as a typographic one, which a shell does not take for an
      // option's dash; --trim becomes \-\-trim.
      out += "\\-";
    } else {
      out += c;
    }
  }
  // A line starting with a point or an apostrophe would be read as a request and vanish from the
  // page. \& prints nothing but takes the first place, so .5 becomes \&.5.
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

// One roff input line per text line; blank lines would end the paragraph.
std::string Lines(std::string_view text, bool code) {
  std::string out;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    // Each line is escaped by its own Roff call, since each has a first character to defuse. Empty
    // lines are dropped: "a\n\nb" gives two lines.
    if (end > 0) out += Roff(text.substr(0, end), code) + "\n";
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return out;
}

// .TP takes the next input line as the tag and what follows as its indented text, so name and
// value must share one line and the description start another. \fR ends each font change, or bold
// would run on into the text.
std::string OptionItem(const OptionSpec& option) {
  std::string item = ".TP\n\\fB" + Roff(option.name, true) + "\\fR";
  if (option.kind != Kind::kFlag) item += " \\fI" + Roff(option.value_name, true) + "\\fR";
  return item + "\n" + Roff(option.about) + "\n";
}

std::string CommandSection(const Command& command) {
  std::string out = ".SS " + Roff(command.name, true) + "\n";
  // Without .br the summary would be filled onto the usage line.
  out += ".B " + Roff(Usage(command), true) + "\n.br\n";
  // The table's summary has no full stop of its own; it is added here.
  out += Roff(command.summary) + ".\n.PP\n" + Roff(command.description) + "\n";
  // Its only hyphens are those of --edition.
  if (!command.entry_point.empty()) out += ".PP\n" + Roff(EntryPointAbout(command), true) + "\n";
  for (const OperandSpec& operand : command.operands) {
    out += ".TP\n\\fI" + Roff(operand.name) + "\\fR\n" + Roff(operand.about) + "\n";
    if (!operand.waived_by.empty()) {
      out += "(not needed with \\fB" + Roff(operand.waived_by, true) + "\\fR)\n";
    }
  }
  for (const OptionSpec& option : OptionsOf(command)) out += OptionItem(option);
  if (!command.examples.empty()) {
    // .RS indents and .nf stops filling, so that each command and output line stays on its own
    // line. The .fi and .RE below must match them, or the rest of the page would keep both.
    out += ".PP\nExamples:\n.RS\n.nf\n";
    for (const Example& example : command.examples) {
      out += "$ " + Roff(example.command, true) + "\n" + Lines(example.output, true);
    }
    out += ".fi\n.RE\n";
  }
  return out;
}

// Text laid out in columns by hand, kept as it is.
std::string Preformatted(std::string_view text) {
  // With .nf line breaks and runs of blanks survive, which keeps the columns. The escapes don't
  // shift them, as \- and \e each print one character. Blank lines are still dropped by Lines.
  return ".PP\n.nf\n" + Lines(text, true) + ".fi\n";
}

std::string ExamplesSection() {
  std::string out = ".SH EXAMPLES\n.nf\n";
  for (const Example& example : ProgramExamples()) {
    out += "$ " + Roff(example.command, true) + "\n" + Lines(example.output, true);
  }
  return out + ".fi\n";
}

// The opening words run into DateFormatAbout's "text is copied, ...", so the two must still read
// as one sentence when either changes. .PD 0 takes away the space between the .TP items that
// follow.
std::string FormatSection() {
  // The directives one to a line, without blank lines between them.
  std::string out = ".SH FORMAT\nIn the \\fIFORMAT\\fR of \\fB\\-\\-date\\-format\\fR, " +
                    Lines(DateFormatAbout(), false) + ".sp\n.PD 0\n";
  for (const DateDirective& directive : DateDirectives()) {
    out += ".TP\n.B %" + Roff(std::string(1, directive.letter), true) + "\n" +
           Roff(directive.about) + "\n";
  }
  // .PD without a number restores the usual distance, so the tight spacing ends with this list.
  return out + ".PD\n";
}

// Finished roff, appended as it is. Passing it through Roff or Lines would turn \fB into \efB and
// print the escape, so hyphens in option names are written \- by hand.
constexpr std::string_view kEnvironment =
    ".TP\n.B DISPLAY\n"
    "The X display the popups open on. Unset, or naming a display that cannot be\n"
    "reached, the popups return their defined results at once and daykit exits 4.\n"
    ".TP\n.B TZ\n"
    "The time zone of today's date (today, tomorrow, yesterday, \\fB\\-\\-today\\fR)\n"
    "and of %s, %z and %Z in \\fB\\-\\-date\\-format\\fR.\n"
    ".TP\n.B LD_LIBRARY_PATH\n"
    "Part of the system's search path, where the library is looked for last.\n"
    ".PP\n"
    "The locale is not read: names are English and numbers are written with a point.\n";

// Finished roff as well. .IR sets its arguments in italic and roman by turns and joins them
// without blanks, so a blank that should print has to be inside quotes, as in the argument that
// ends with a comma and a blank.
std::string FilesSection() {
  return ".SH FILES\n"
         ".TP\n.IR bindir \"/" DAYKIT_FILE_NAME32 ", \" bindir /../lib/" DAYKIT_FILE_NAME32
         "\n"
         "The library is looked for beside the program's own file, then in\n"
         ".I ../lib\n"
         "from it, then on the system's search path as\n"
         ".B " DAYKIT_FILE_NAME32
         ".1\n"
         "(the installed file) and\n"
         ".BR " DAYKIT_FILE_NAME32
         ";\n"
         "likewise " DAYKIT_FILE_NAME16
         " with \\fB\\-\\-edition 16\\fR.\n"
         ".TP\n.IR bindir /libdaykit\\-business.so\n"
         "The business-calendar library, which only busday\\-count, busday\\-offset and\n"
         "is\\-busday load, looked for as the editions are (from the Debian packages\n"
         ".IR libdaykit\\-business.so.1 ,\n"
         "in the package \\fBlibdaykit\\-business1\\fR).\n"
         ".TP\n.IR libdir /daykit/libdaykit\\-fltk.so.1\n"
         "The popup module, which the library loads from the folder of its own file on\n"
         "the first popup. From the Debian packages it is\n"
         ".IR /usr/lib/ multiarch /daykit/libdaykit\\-fltk.so.1 ,\n"
         "in the package \\fBlibdaykit\\-popups1\\fR; without it the popups return their\n"
         "defined results and daykit says the module could not be loaded.\n"
         ".TP\n.I /usr/share/bash\\-completion/completions/daykit\n"
         "The bash completion, made from the same table as this page.\n";
}

}  // namespace

std::string ManPage(std::string_view version, std::string_view date) {
  // .TH splits its line into arguments at blanks. The date is not quoted and must be a single
  // word; the version shares a quoted argument with the program's name.
  std::string out =
      ".TH DAYKIT 1 " + Roff(date) + " \"daykit " + Roff(version) + "\" \"User Commands\"\n";
  out += ".nh\n";  // option names stay whole
  out += ".SH NAME\ndaykit \\- call the DayKit library's entry points from the shell\n";
  out +=
      ".SH SYNOPSIS\n.B daykit\n[\\fIOPTIONS\\fR] \\fICOMMAND\\fR [\\fIARGUMENTS\\fR] "
      "[\\fIOPTIONS\\fR]\n.br\n.B daykit\n\\fICOMMAND\\fR \\fB\\-\\-help\\fR\n.br\n"
      ".B daykit \\-\\-version\n";
  out += ".SH DESCRIPTION\n" + Lines(kProgramAbout, false);
  out += ".PP\n" + Lines(kNumberForms, false);
  out += ".SH COMMANDS\n";
  for (const Command& command : Commands()) out += CommandSection(command);
  out += ".SH OPTIONS\nThese go anywhere on the line.\n";
  for (const OptionSpec& option : CommonOptions()) out += OptionItem(option);
  out += OptionItem(kVersionOption);
  // Drops the heading line, which .SH DATES replaces. Were there no newline, npos + 1 would wrap
  // to 0 and the whole text would be kept.
  out += ".SH DATES\n" + Preformatted(kDateForms.substr(kDateForms.find('\n') + 1));
  out += FormatSection();
  // The 2 skips the colon and the blank after it, as the section title already says what comes
  // before them. A copy is needed because the constant cannot be changed in place.
  std::string batch(kBatchMode.substr(kBatchMode.find(':') + 2));  // "a command ..."
  batch[0] = 'A';
  out += ".SH BATCH MODE\n" + Lines(batch, false);
  // Unlike the dates' text, this one keeps its first lines, because they name the option the files
  // belong to.
  out += ".SH HOLIDAY FILES\n" + Preformatted(kHolidayFiles);
  out += ExamplesSection();
  out += ".SH EXIT STATUS\n" + Lines(kExitStatus, false);
  out += ".SH ENVIRONMENT\n" + std::string(kEnvironment);
  out += FilesSection();
  out +=
      ".SH SEE ALSO\n.BR date (1)\n.PP\n"
      "The header \\fIdaykit.h\\fR documents every entry point; \\fIdaykit.hpp\\fR wraps\n"
      "them for C++.\n";
  return out;
}

}  // namespace daykit::host
