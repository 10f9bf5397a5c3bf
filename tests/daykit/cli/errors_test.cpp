// Bad command lines: one line on stderr that names the argument at fault,
// exit status 2, and nothing on stdout. Arguments are checked before the
// library is loaded, so a bad one wins over a missing library.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/daykit/daykit_process.h"

namespace daykit::host_test {
namespace {

struct BadCase {
  std::vector<std::string> arguments;
  std::vector<std::string> mentions;  // each must appear in the message
};

std::string RepeatedText(const std::string& text, int times) {
  std::string out;
  for (int k = 0; k < times; ++k) out += text;
  return out;
}

const BadCase kBadCases[] = {
    {{"dow", "2023-02-29"}, {"DATE '2023-02-29'", "28 days"}},
    {{"dow", "2024-13-01"}, {"DATE '2024-13-01'", "month 13"}},
    {{"dow", "2024-1-5"}, {"DATE '2024-1-5'"}},
    {{"dow", "tomorow"}, {"DATE 'tomorow'"}},
    {{"dow", "12345-01-01"}, {"DATE '12345-01-01'"}},
    // Offsets are +N or -N days right after the date; other forms are shown the form.
    {{"dow", "today + 7"}, {"DATE 'today + 7'", "today+7"}},
    {{"dow", "today+7d"}, {"DATE 'today+7d'", "today+7"}},
    {{"dow", "2024-01-05+1w"}, {"DATE '2024-01-05+1w'", "today+7"}},
    {{"dow", "2024-01-05+-3"}, {"DATE '2024-01-05+-3'", "today+7"}},
    {{"dow", "today+"}, {"DATE 'today+'", "today+7"}},
    {{"dow", "now"}, {"DATE 'now'", "tomorrow or yesterday"}},
    {{"dow", "+7"}, {"DATE '+7'", "--serial"}},
    {{"dow", "today+99999999999"}, {"DATE 'today+99999999999'"}},
    {{"dow", "today+2147483647"}, {"DATE 'today+2147483647'", "out of range"}},
    {{"dow", "2024-02-30+1"}, {"DATE '2024-02-30'", "29 days"}},
    // A time of day is HH:MM[:SS[.frac]] with an optional zone, after T or one blank.
    {{"dow", "2024-01-05T25:00"}, {"DATE '2024-01-05T25:00'"}},
    {{"dow", "2024-01-05 10"}, {"DATE '2024-01-05 10'"}},
    {{"dow", "2024-01-05T10:00+5"}, {"DATE '2024-01-05T10:00+5'"}},
    {{"dow", "2024-01-05T10:00 "}, {"DATE '2024-01-05T10:00 '"}},
    {{"dow", "2024-01-05  10:00"}, {"DATE '2024-01-05  10:00'"}},
    {{"dow", "today 10:00"}, {"DATE 'today 10:00'"}},
    {{"dow", std::string(500, '7') + "-01-01"}, {"DATE '777", "...'"}},
    {{"dow", "81457"}, {"DATE '81457'", "--serial"}},
    {{"--serial", "dow", "2147483648"}, {"DATE '2147483648'"}},
    {{"cadate", "--today", "2023-02-29"}, {"DATE '2023-02-29'"}},
    {{"in-range", "2024-01-05", "2024-01-01", "2024-02-30"}, {"HIGH '2024-02-30'"}},
    {{"quarter", "2024-01-05", "2024-00-10"}, {"START '2024-00-10'"}},
    {{"bdate", "2024-01-05", "40000"}, {"DAYS '40000'"}},
    {{"bdate", "2024-01-05", "1.5"}, {"DAYS '1.5'"}},
    {{"round-off", "1", "abc"}, {"UNIT 'abc'"}},
    {{"round-off", "", "1"}, {"VALUE ''"}},
    {{"round-off", "1e999", "1"}, {"VALUE '1e999'"}},
    {{"conv-hours", "10:30"}, {"HHMM '10:30'"}},
    {{"conv-hours", "99999999999"}, {"HHMM '99999999999'"}},
    {{"calendar", "--date", "2024-02-30"}, {"--date '2024-02-30'"}},
    {{"days-between", "2024-01-01"}, {"missing OTHER"}},
    {{"quarter", "2024-01-05"}, {"missing START"}},
    {{"bdate", "2024-01-05"}, {"missing DAYS"}},
    {{"work-days"}, {"missing FIRST"}},
    {{"days-between", "2024-01-05", "2024-01-01", "extra"}, {"'extra'"}},
    {{"dow", "--abbreviate=1", "2024-01-05"}, {"--abbreviate"}},
    {{"dow", "2024-01-05", "--style"}, {"--style", "needs a value"}},
    {{"dow", "--nope", "2024-01-05"}, {"--nope"}},
    {{"conv-hours", "--today", "1030"}, {"--today"}},
    {{"frob"}, {"'frob'"}},
    {{}, {"COMMAND"}},
    {{"--edition", "17", "dow", "today"}, {"--edition '17'"}},
    {{"--library", "/nonexistent/libdaykit32.so", "dow", "2023-02-29"}, {"DATE '2023-02-29'"}},
    // Date formats: directives that do not exist, widths and results too large.
    {{"cadate", "--date-format", "%q"}, {"FORMAT '%q'", "%q is not a directive"}},
    {{"cadate", "--date-format", "%Ex"}, {"%Ex is not a directive"}},
    {{"cadate", "--date-format", "at 100%"}, {"FORMAT 'at 100%'", "at the end"}},
    {{"bdate", "2024-01-05", "0", "--date-format", "%99999999Y"}, {"%99999999Y is too wide"}},
    {{"bdate", "2024-01-05", "0", "--date-format", "%2147483647d"}, {"%2147483647d is too wide"}},
    {{"bdate", "2024-01-05", "0", "--date-format", RepeatedText("%1000A", 1100)},
     {"more than 1048576 characters"}},
    {{"--library", "/nonexistent/libdaykit32.so", "--date-format", "%q", "cadate"}, {"%q"}},
    // One FILE a run.
    {{"dow", "--input", "a", "--input", "b"}, {"--input is given twice", "'a'", "'b'"}},
};

TEST(Errors, BadArgumentsAreNamedWithStatusTwo) {
  for (const BadCase& c : kBadCases) {
    std::string line = "daykit";
    for (const std::string& word : c.arguments) line += " '" + word + "'";
    SCOPED_TRACE(line);
    const Outcome outcome = RunDaykit(c.arguments);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err.rfind("daykit: ", 0), 0u) << outcome.err;
    ASSERT_FALSE(outcome.err.empty());
    EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << "one line: " << outcome.err;
    for (const std::string& mention : c.mentions) {
      EXPECT_NE(outcome.err.find(mention), std::string::npos) << outcome.err;
    }
  }
}

// Input echoed in a message never reaches the terminal as control bytes: a
// terminal's escape sequences, C1 controls and malformed UTF-8 come out as
// \xHH, wherever the text came from; well-formed UTF-8 stays as it is.
TEST(Errors, EchoedInputIsQuotedPrintably) {
  const std::string hostile = "\x1b]0;owned\x07\x1b[2J\xc2\x9b\xff\t\r";
  const std::string shown = "\\x1B]0;owned\\x07\\x1B[2J\\xC2\\x9B\\xFF\\t\\r";
  const std::vector<std::string> cases[] = {
      {"dow", hostile},
      {"dow", "2024-01-05T10:00" + hostile},
      {"round-off", "1", hostile},
      {"dow", "--style", "A", "--trim", "2024-01-05", hostile},
      {"--edition", hostile, "dow"},
      {hostile},
      {"--" + hostile},
      {"dow", "--input", "/nonexistent/" + hostile},
      {"cadate", "--date-format", "%" + hostile},
      {"--library", "/nonexistent/" + hostile, "dow", "2024-01-05"},
      {"dow", "2024-01-05", "2024-01-06", "caf\xc3\xa9" + hostile},
  };
  for (const std::vector<std::string>& arguments : cases) {
    SCOPED_TRACE(shown + " in argument " + std::to_string(arguments.size()));
    const Outcome outcome = RunDaykit(arguments);
    EXPECT_NE(outcome.status, 0);
    EXPECT_NE(outcome.err.find(shown), std::string::npos) << outcome.err;
    for (std::size_t k = 0; k + 1 < outcome.err.size(); ++k) {
      const auto c = static_cast<unsigned char>(outcome.err[k]);
      EXPECT_TRUE(c >= 0x20 && c != 0x7f && c != 0xc2 && c != 0xff)
          << "byte " << int{c} << " at " << k << ": " << outcome.err;
    }
  }
  // A NUL in a line does not cut the message short.
  const auto path =
      std::filesystem::temp_directory_path() / ("daykit_nul_" + std::to_string(getpid()));
  std::ofstream(path, std::ios::binary) << std::string(
      "20\0"
      "24-01-05\n",
      12);
  const Outcome outcome = RunDaykit({"dow", "-"}, {}, {}, path.string());
  std::filesystem::remove(path);
  EXPECT_NE(outcome.err.find("line 1: DATE '20\\x0024-01-05' is not a date"), std::string::npos)
      << outcome.err;
}

// Output that cannot be written is a failure of its own (status 5), whether
// the stream fails at the end or while a long output is still being printed.
TEST(Errors, LostOutputFailsWithStatusFive) {
  const struct {
    std::string redirect;
    std::vector<std::string> arguments;
    std::string mention;
  } cases[] = {
      {">/dev/full", {"dow", "2024-01-05"}, "No space left"},
      {">/dev/full", {"--help"}, "No space left"},
      {">/dev/full", {"demo"}, "No space left"},
      {">&-", {"dow", "2024-01-05"}, "Bad file descriptor"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words = {"-c", "exec \"$0\" \"$@\" " + c.redirect, DaykitPath()};
    words.insert(words.end(), c.arguments.begin(), c.arguments.end());
    SCOPED_TRACE(c.redirect + " " + c.arguments[0]);
    const Outcome outcome = RunDaykit(words, {}, "/bin/sh");
    EXPECT_EQ(outcome.status, 5);
    EXPECT_EQ(outcome.err.rfind("daykit: cannot write the output: ", 0), 0u) << outcome.err;
    EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << "one line: " << outcome.err;
    EXPECT_NE(outcome.err.find(c.mention), std::string::npos) << outcome.err;
  }
}

}  // namespace
}  // namespace daykit::host_test
