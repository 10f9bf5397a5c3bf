// The help texts: every command is listed, each command's help shows its
// usage and options, and every example prints what the help says it prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/daykit/daykit_process.h"

namespace daykit::host_test {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// The names under "Commands:" in daykit --help.
std::vector<std::string> ListedCommands() {
  const Outcome help = RunDaykit({"--help"});
  EXPECT_EQ(help.status, 0);
  std::vector<std::string> names;
  bool in_list = false;
  for (const std::string& line : Lines(help.out)) {
    if (line == "Commands:") {
      in_list = true;
    } else if (in_list && line.empty()) {
      break;
    } else if (in_list) {
      std::istringstream words(line);
      std::string name;
      words >> name;
      names.push_back(name);
    }
  }
  return names;
}

// Runs each "$ daykit ..." line of a help text that is followed by output and
// compares what it prints; lines without output (the popups) are not run.
void ExpectExamplesHold(const std::string& help, int& checked) {
  const std::vector<std::string> lines = Lines(help);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].rfind("  $ daykit ", 0) != 0) continue;
    std::string expected;
    std::size_t j = k + 1;
    for (; j < lines.size() && lines[j].rfind("  ", 0) == 0 && lines[j].rfind("  $ ", 0) != 0;
         ++j) {
      expected += lines[j].substr(2) + "\n";
    }
    if (expected.empty()) continue;
    std::vector<std::string> words = ShellWords(lines[k].substr(4));
    words.erase(words.begin());
    SCOPED_TRACE(lines[k]);
    const Outcome outcome = RunDaykit(words);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, expected);
    ++checked;
  }
}

TEST(Help, ListsEveryCommandWithWorkingExamples) {
  const std::vector<std::string> expected = {
      "dow",          "moy",           "cadate",     "since-boy",   "days-eoy",  "days-between",
      "in-range",     "quarter",       "work-days",  "bdate",       "round-off", "conv-hours",
      "busday-count", "busday-offset", "is-busday",  "networkdays", "workday",   "date",
      "seq",          "calendar",      "calculator", "demo"};
  ASSERT_EQ(ListedCommands(), expected);
  int checked = 0;
  ExpectExamplesHold(RunDaykit({"--help"}).out, checked);
  for (const std::string& name : expected) {
    SCOPED_TRACE(name);
    const Outcome help = RunDaykit({name, "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.rfind("Usage: daykit " + name, 0), 0u) << help.out;
    EXPECT_NE(help.out.find("Examples:\n  $ daykit " + name), std::string::npos) << help.out;
    // The same text by "daykit help NAME", and without loading any library.
    EXPECT_EQ(RunDaykit({"help", name}).out, help.out);
    EXPECT_EQ(RunDaykit({"--library", "/nonexistent.so", name, "-h"}).out, help.out);
    // Every option of the usage line is described on a line of its own.
    const std::string usage = Lines(help.out).front();
    for (std::size_t at = usage.find("[--"); at != std::string::npos;
         at = usage.find("[--", at + 1)) {
      const std::string option = usage.substr(at + 1, usage.find_first_of(" ]", at) - at - 1);
      EXPECT_NE(help.out.find("\n  " + option + " "), std::string::npos) << option;
    }
    for (const std::string common :
         {"--edition", "--library", "--by-ordinal", "--serial", "--serial-base", "--input-format",
          "--date-format", "--trim"}) {
      EXPECT_NE(help.out.find("\n  " + common + " "), std::string::npos) << common;
    }
    ExpectExamplesHold(help.out, checked);
  }
  EXPECT_GE(checked, 20);
}

// The editions are named by their entry points (ConvHours, CONVHOURS) or by
// --edition, never by a word size, which says nothing of them: each command's
// entry point in both spellings, in its help and on the manual page alike.
TEST(Help, NamesTheEditionsByTheirEntryPoints) {
  const struct {
    std::string command;
    std::string line;
  } kRows[] = {
      {"since-boy", "Entry point: SinceBOY, or SINCEBOY with --edition 16."},
      {"round-off", "Entry point: RoundOff, or ROUNDOFF with --edition 16."},
      {"dow", "Entry point: DOW, in both editions."},
      {"in-range", "Entry point: RDATE, in both editions."},
  };
  const std::string page = RunDaykit({"--print-man"}).out;
  std::string texts = RunDaykit({"--help"}).out + page;
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.command);
    const std::string help = RunDaykit({row.command, "--help"}).out;
    const std::vector<std::string> lines = Lines(help);
    EXPECT_NE(std::find(lines.begin(), lines.end(), row.line), lines.end()) << help;
    std::string roff = row.line;
    for (std::size_t at = roff.find('-'); at != std::string::npos; at = roff.find('-', at + 2))
      roff.replace(at, 1, "\\-");
    EXPECT_NE(page.find("\n" + roff + "\n"), std::string::npos) << roff;
  }
  for (const std::string& name : ListedCommands()) texts += RunDaykit({name, "--help"}).out;
  for (const std::string size : {"16-bit edition", "32-bit edition"}) {
    EXPECT_EQ(texts.find(size), std::string::npos) << texts.substr(texts.find(size) - 80, 160);
  }
}

}  // namespace
}  // namespace daykit::host_test
