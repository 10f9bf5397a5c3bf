// One way to read every input: numbers are decimal in every command, too
// large and too small are refused alike, a zone offset after a time of day
// is range-checked, and an operand reads the same on the command line and as
// a batch line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/daykit/daykit_process.h"

namespace daykit::host_test {
namespace {

struct Row {
  std::vector<std::string> command;   // daykit's words up to the operands
  std::vector<std::string> operands;  // as arguments; joined by one blank as a batch line
  std::string out;                    // stdout without its newline; empty when refused
  int status;
  std::string message;  // in stderr when refused
};

const Row kRows[] = {
    // Reals: decimal only, exponents either case, the words inf and nan.
    {{"round-off"}, {"1E2", "1"}, "100", 0, ""},
    {{"round-off"}, {"+2.5e+0", "1"}, "3", 0, ""},
    {{"round-off"}, {"-7.5", "5"}, "-10", 0, ""},
    {{"round-off"}, {"+inf", "1"}, "inf", 0, ""},
    {{"round-off"}, {"-Inf", "1"}, "-inf", 0, ""},
    {{"round-off"}, {"NaN", "1"}, "nan", 0, ""},
    {{"round-off"}, {"81", "0x53"}, "", 2, "UNIT '0x53' is not a number: write [+-]digits"},
    {{"round-off"}, {"0x1p3", "1"}, "", 2, "VALUE '0x1p3' is not a number"},
    {{"round-off"}, {"\v1", "1"}, "", 2, "VALUE '\\x0B1' is not a number"},
    {{"round-off"}, {"\f1", "1"}, "", 2, "VALUE '\\x0C1' is not a number"},
    {{"round-off"}, {"1_000", "1"}, "", 2, "VALUE '1_000' is not a number"},
    {{"round-off"}, {".", "1"}, "", 2, "VALUE '.' is not a number"},
    {{"round-off"}, {"1e", "1"}, "", 2, "VALUE '1e' is not a number"},
    {{"round-off"}, {"1e+", "1"}, "", 2, "VALUE '1e+' is not a number"},
    {{"round-off"}, {"--5", "1"}, "", 2, "unknown option --5"},
    {{"round-off"}, {"nan(1)", "1"}, "", 2, "VALUE 'nan(1)' is not a number"},
    {{"round-off"}, {"infinite", "1"}, "", 2, "VALUE 'infinite' is not a number"},
    {{"round-off"}, {"\xef\xbc\x91", "1"}, "", 2, "VALUE '\xef\xbc\x91' is not a number"},
    // Under- and overflow alike: refused, whatever the sign.
    {{"round-off"}, {"1e400", "1"}, "", 2, "VALUE '1e400' is out of range: too large or too small"},
    {{"round-off"},
     {"1e-400", "1"},
     "",
     2,
     "VALUE '1e-400' is out of range: too large or too small"},
    {{"round-off"}, {"-1e-400", "1"}, "", 2, "VALUE '-1e-400' is out of range"},
    {{"round-off"}, {"1", "2e-324"}, "", 2, "UNIT '2e-324' is out of range"},
    {{"round-off"}, {"1", "1.8e308"}, "", 2, "UNIT '1.8e308' is out of range"},
    // ... while the ends of the range and zeros of any exponent read.
    {{"round-off"}, {"3e-324", "0"}, "0", 0, ""},
    {{"round-off"}, {"1.7976931348623157e308", "0"}, "0", 0, ""},
    {{"round-off"}, {"0e-99999", "1"}, "0", 0, ""},
    // Whole numbers: digits and a sign; outside the type's range said so.
    {{"bdate"}, {"2024-01-05", "+1"}, "2024-01-08", 0, ""},
    {{"bdate"}, {"2024-01-05", "-32768"}, "1934-04-19", 0, ""},
    {{"bdate"}, {"2024-01-05", "32768"}, "", 2, "DAYS '32768' is out of range: from -32768 to"},
    {{"bdate"},
     {"2024-01-05", "0x10"},
     "",
     2,
     "DAYS '0x10' is not a whole number: write [+-]digits"},
    {{"bdate"}, {"2024-01-05", "1e1"}, "", 2, "DAYS '1e1' is not a whole number"},
    {{"bdate"}, {"2024-01-05", "1.0"}, "", 2, "DAYS '1.0' is not a whole number"},
    {{"conv-hours"}, {"+845"}, "875", 0, ""},
    {{"conv-hours"}, {"2147483648"}, "", 2, "HHMM '2147483648' is out of range"},
    {{"conv-hours"}, {"\v845"}, "", 2, "HHMM '\\x0B845' is not a whole number"},
    {{"--serial", "dow"}, {"+81457"}, "Friday   ", 0, ""},
    {{"--serial", "dow"}, {"0x13E31"}, "", 2, "DATE '0x13E31' is not a date"},
    // Zone offsets after a time: Z, +HH:MM, +HHMM or +HH, hours 00-23, minutes 00-59.
    {{"dow"}, {"2024-01-05T10:00+23:59"}, "Friday   ", 0, ""},
    {{"dow"}, {"2024-01-05T10:00-0000"}, "Friday   ", 0, ""},
    {{"dow"}, {"2024-01-05 23:59:59.5-12"}, "Friday   ", 0, ""},
    {{"dow"}, {"2024-01-05T10:00+24:00"}, "", 2, "the zone offset '+24:00' is not Z, +HH:MM"},
    {{"dow"}, {"2024-01-05T10:00-01:60"}, "", 2, "the zone offset '-01:60'"},
    {{"dow"}, {"2024-01-05T10:00+99:99"}, "", 2, "the zone offset '+99:99'"},
    {{"dow"}, {"2024-01-05T10:00+2360"}, "", 2, "the zone offset '+2360'"},
    {{"dow"}, {"2024-01-05 10:00+1:00"}, "", 2, "the zone offset '+1:00'"},
    {{"dow"}, {"2024-01-05T10:00+01:00:00"}, "", 2, "the zone offset '+01:00:00'"},
    {{"dow"}, {"2024-01-05T10:00+"}, "", 2, "the zone offset '+'"},
};

std::string Describe(const Row& row) {
  std::string line = "daykit";
  for (const std::string& word : row.command) line += " " + word;
  for (const std::string& word : row.operands) line += " '" + word + "'";
  return line;
}

TEST(ReadingRules, EveryOperandReadsOneWay) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(Describe(row));
    std::vector<std::string> arguments = row.command;
    arguments.insert(arguments.end(), row.operands.begin(), row.operands.end());
    const Outcome alone = RunDaykit(arguments);
    EXPECT_EQ(alone.status, row.status) << alone.err;
    EXPECT_EQ(alone.out, row.status == 0 ? row.out + "\n" : "");
    if (row.status == 0) {
      EXPECT_EQ(alone.err, "");
    } else {
      EXPECT_NE(alone.err.find(row.message), std::string::npos) << alone.err;
    }

    // The same operands as one line of standard input: the same answer, or
    // an empty line and the same reason.
    std::string line;
    for (const std::string& operand : row.operands) line += (line.empty() ? "" : " ") + operand;
    const auto path =
        std::filesystem::temp_directory_path() / ("daykit_reading_" + std::to_string(getpid()));
    std::ofstream(path, std::ios::binary) << line << "\n";
    std::vector<std::string> batch = row.command;
    batch.push_back("-");
    const Outcome lines = RunDaykit(batch, {}, {}, path.string());
    std::filesystem::remove(path);
    if (row.message.starts_with("unknown option")) continue;  // a batch line has no options
    EXPECT_EQ(lines.status, row.status) << lines.err;
    EXPECT_EQ(lines.out, row.out + "\n");
    if (row.status != 0) {
      EXPECT_EQ(lines.err.find("daykit: " + row.command.back() + ": line 1: "), 0u) << lines.err;
      EXPECT_NE(lines.err.find(row.message), std::string::npos) << lines.err;
    }
  }
}

// A command's options go on either side of its name, as the usage line shows;
// an option the command does not take is refused wherever it stands.
TEST(ReadingRules, OptionsOnEitherSideOfTheCommand) {
  const struct {
    std::vector<std::string> arguments;
    std::string out;
    std::string message;  // when refused, with status 2
  } cases[] = {
      {{"--abbreviate", "dow", "2024-01-05"}, "Fri", ""},
      {{"--style", "A", "dow", "2024-01-05"}, "Fri", ""},
      {{"--style=A", "--trim", "moy", "2024-01-05"}, "Jan", ""},
      {{"--next-day", "bdate", "2024-01-05"}, "2024-01-08", ""},
      {{"--calendar-year", "--serial", "quarter", "81457"}, "1", ""},
      {{"--abbreviate", "dow", "2024-01-05", "--style", "x"}, "Fri", ""},
      {{"--today", "dow", "2024-01-05"}, "", "dow: unknown option --today (see daykit dow --help)"},
      {{"--style", "A", "cadate", "2024-01-05"}, "", "cadate: unknown option --style"},
      {{"--nope", "dow", "2024-01-05"}, "", "unknown option --nope (see daykit --help)"},
      {{"--style", "dow", "2024-01-05"}, "", "unknown command '2024-01-05'"},
      {{"--input", "/nonexistent/a", "dow", "--input", "/nonexistent/b"},
       "",
       "dow: --input is given twice (--input '/nonexistent/a' and --input '/nonexistent/b')"},
      {{"dow", "--input=/nonexistent/a", "--input=/nonexistent/a"}, "", "--input is given twice"},
  };
  for (const auto& c : cases) {
    std::string line = "daykit";
    for (const std::string& word : c.arguments) line += " " + word;
    SCOPED_TRACE(line);
    const Outcome outcome = RunDaykit(c.arguments);
    if (c.message.empty()) {
      EXPECT_EQ(outcome.status, 0) << outcome.err;
      EXPECT_EQ(outcome.out, c.out + "\n");
    } else {
      EXPECT_EQ(outcome.status, 2);
      EXPECT_EQ(outcome.out, "");
      EXPECT_EQ(outcome.err.rfind("daykit: ", 0), 0u) << outcome.err;
      EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
    }
  }
}

// --input before the command reads the file like --input after it.
TEST(ReadingRules, InputBeforeTheCommand) {
  const auto path =
      std::filesystem::temp_directory_path() / ("daykit_input_" + std::to_string(getpid()));
  std::ofstream(path, std::ios::binary) << "2024-01-05\n2024-01-06\n";
  const Outcome before = RunDaykit({"--input", path.string(), "dow", "--trim"});
  const Outcome after = RunDaykit({"dow", "--trim", "--input", path.string()});
  std::filesystem::remove(path);
  EXPECT_EQ(before.status, 0) << before.err;
  EXPECT_EQ(before.out, "Friday\nSaturday\n");
  EXPECT_EQ(after.out, before.out);
}

}  // namespace
}  // namespace daykit::host_test
