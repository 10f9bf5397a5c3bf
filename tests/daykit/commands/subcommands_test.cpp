// Each subcommand's answer for a table of inputs, the same in both editions
// and whether the entry points are bound by name or by ordinal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/daykit/daykit_process.h"

namespace daykit::host_test {
namespace {

struct Case {
  std::vector<std::string> arguments;
  std::string out;  // stdout without the final newline
};

// One row per rule the command passes through: widths and trailing blanks of
// texts, flags as options, negative and 16-bit numbers, dates as serials.
const Case kCases[] = {
    // Names: full names are 9 characters, blanks kept; --abbreviate and --style A.
    {{"dow", "2024-01-05"}, "Friday   "},
    {{"dow", "2024-01-03"}, "Wednesday"},
    {{"dow", "--abbreviate", "2024-01-06"}, "Sat"},
    {{"dow", "--abbreviate", "--style", "x", "2024-01-06"}, "Sat"},
    {{"dow", "--style", "A", "2024-01-07"}, "Sun"},
    {{"dow", "--style=A  ", "2024-01-07"}, "Sun"},
    {{"dow", "--style", "a", "2024-01-07"}, "Sunday   "},
    {{"dow", "--style", "", "2024-01-07"}, "Sunday   "},
    {{"dow", "--trim", "2024-01-05"}, "Friday"},
    {{"--serial", "dow", "-1"}, "Saturday "},
    {{"moy", "2024-02-10"}, "Feburary "},
    {{"moy", "2024-05-01"}, "May      "},
    {{"moy", "--abbreviate", "2024-09-30"}, "Sep"},
    {{"moy", "2024-12-31", "--style", "A"}, "Dec"},
    {{"cadate", "2024-01-05"}, "5-Jan-2024 "},
    {{"cadate", "2023-12-25"}, "25-Dec-2023"},
    {{"cadate", "--trim", "2024-01-09"}, "9-Jan-2024"},
    // Counts within a year.
    {{"since-boy", "2024-12-31"}, "366"},
    {{"since-boy", "2023-12-31"}, "365"},
    {{"since-boy", "2023-01-01"}, "1"},
    {{"days-eoy", "2023-01-01"}, "365"},
    {{"days-eoy", "2024-12-31"}, "1"},
    // Spans: inclusive, signed, up to the ends of the 16-bit result.
    {{"days-between", "2024-01-05", "2024-01-05"}, "1"},
    {{"days-between", "2024-01-04", "2024-01-05"}, "0"},
    {{"days-between", "2024-01-03", "2024-01-05"}, "-1"},
    {{"--serial", "days-between", "82766", "50000"}, "32767"},
    {{"--serial", "days-between", "50000", "82769"}, "-32768"},
    {{"in-range", "2024-01-01", "2024-01-01", "2024-01-31"}, "1"},
    {{"in-range", "2024-01-31", "2024-01-01", "2024-01-31"}, "1"},
    {{"in-range", "2024-02-01", "2024-01-01", "2024-01-31"}, "0"},
    {{"in-range", "2024-01-05", "2024-01-06", "2024-01-05"}, "0"},
    // Quarters of the calendar year and of fiscal years.
    {{"quarter", "--calendar-year", "2023-03-31"}, "1"},
    {{"quarter", "2023-04-01", "--calendar-year"}, "2"},
    {{"quarter", "--calendar-year", "2023-12-31"}, "4"},
    {{"quarter", "2023-07-01", "2023-07-01"}, "1"},
    {{"quarter", "2023-10-01", "2023-07-01"}, "2"},
    {{"quarter", "2024-06-30", "2023-07-01"}, "4"},
    {{"quarter", "2024-07-01", "2023-07-01"}, "99"},
    {{"quarter", "2023-06-30", "2023-07-01"}, "99"},
    {{"quarter", "2023-04-30", "2023-01-31"}, "1"},
    {{"quarter", "2023-05-01", "2023-01-31"}, "2"},
    // Working days are Tuesday to Saturday.
    {{"work-days", "2024-01-07", "2024-01-13"}, "5"},
    {{"work-days", "2024-01-06", "2024-01-06"}, "1"},
    {{"work-days", "2024-01-07", "2024-01-08"}, "0"},
    {{"work-days", "2024-01-13", "2024-01-07"}, "0"},
    // Business dates: forward past a weekend, negative moves, --next-day.
    {{"bdate", "2024-01-05", "0"}, "2024-01-05"},
    {{"bdate", "2024-01-06", "0"}, "2024-01-08"},
    {{"bdate", "2024-01-07", "0"}, "2024-01-08"},
    {{"bdate", "2024-01-08", "-1"}, "2024-01-08"},
    {{"bdate", "2024-01-10", "-3"}, "2024-01-08"},
    {{"bdate", "--next-day", "2024-01-05"}, "2024-01-08"},
    {{"bdate", "--next-day", "2024-01-08", "100"}, "2024-01-09"},
    {{"--serial", "bdate", "81457", "-32768"}, "48689"},
    {{"--serial", "bdate", "81457", "32767"}, "114224"},
    // Rounding: halves away from zero, the unit's sign ignored; results print
    // with every digit they need, up to 17 in plain notation.
    {{"round-off", "7", "5"}, "5"},
    {{"round-off", "7.5", "5"}, "10"},
    {{"round-off", "-7.5", "5"}, "-10"},
    {{"round-off", "12.5", "1"}, "13"},
    {{"round-off", "-12.5", "1"}, "-13"},
    {{"round-off", "7", "-5"}, "5"},
    {{"round-off", "3.25", "0"}, "0"},
    {{"round-off", "0.5e-10", "1e-10"}, "1e-10"},
    {{"round-off", "0.4e-10", "1e-10"}, "0"},
    {{"round-off", "1234.567", "0.05"}, "1234.55"},
    {{"round-off", "2.71828182845904", "0.0001"}, "2.7183"},
    {{"round-off", "123456789.123456789", "0.000001"}, "123456789.123457"},
    {{"round-off", "12345678901234.56", "0.01"}, "12345678901234.56"},
    {{"round-off", "99999999999999.99", "0.01"}, "99999999999999.98"},
    {{"round-off", "1234567890123456.7", "1"}, "1234567890123457"},
    {{"round-off", "1e17", "1"}, "1e+17"},
    {{"round-off", "0.0001", "0.0001"}, "0.0001"},
    // Clock time to hours and hundredths.
    {{"conv-hours", "1030"}, "1050"},
    {{"conv-hours", "845"}, "875"},
    {{"conv-hours", "0845"}, "875"},
    {{"conv-hours", "1010"}, "1017"},
    {{"conv-hours", "1700"}, "1700"},
    {{"conv-hours", "5"}, "8"},
    {{"conv-hours", "2359"}, "2398"},
};

std::string Describe(const std::vector<std::string>& arguments) {
  std::string text = "daykit";
  for (const std::string& word : arguments) text += " '" + word + "'";
  return text;
}

TEST(Subcommands, AnswerEveryCaseInEveryBinding) {
  for (const Binding& binding : AllBindings()) {
    for (const Case& c : kCases) {
      std::vector<std::string> arguments = binding.options;
      arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
      const Outcome outcome = RunDaykit(arguments);
      SCOPED_TRACE(binding.name + ": " + Describe(arguments));
      EXPECT_EQ(outcome.status, 0) << outcome.err;
      EXPECT_EQ(outcome.out, c.out + "\n");
      EXPECT_EQ(outcome.err, "");
    }
  }
}

// A word that reads as a number is an operand even when it starts with "-";
// any other such word is an option.
TEST(Subcommands, NegativeSpecialNumbersAreOperands) {
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string shown;  // in stdout for status 0, in stderr otherwise
  } cases[] = {
      {{"round-off", "-inf", "1"}, 0, "-inf"},
      {{"round-off", "-INF", "5"}, 0, "-inf"},
      {{"round-off", "-Infinity", "0.5"}, 0, "-inf"},
      {{"round-off", "-nan", "1"}, 0, "nan"},
      {{"round-off", "1", "-nan"}, 0, "1"},  // a NaN quotient leaves the value
      {{"round-off", "-.5", "1"}, 0, "-1"},
      {{"round-off", "-1e3", "7"}, 0, "-1001"},
      {{"round-off", "-x", "1"}, 2, "unknown option -x"},
      {{"round-off", "-infinite", "1"}, 2, "unknown option -infinite"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Describe(c.arguments));
    const Outcome outcome = RunDaykit(c.arguments);
    EXPECT_EQ(outcome.status, c.status) << outcome.err;
    EXPECT_NE((c.status == 0 ? outcome.out : outcome.err).find(c.shown), std::string::npos)
        << outcome.out << outcome.err;
  }
}

// A today flag hands the choice to the library, the word today is the host's
// own reading of the clock; both name the same day as this process's clock.
TEST(Subcommands, TodayWordAndTodayFlagAgree) {
  const struct {
    std::vector<std::string> by_word;
    std::vector<std::string> by_flag;
  } pairs[] = {
      {{"cadate", "today"}, {"cadate", "--today"}},
      {{"since-boy", "today"}, {"since-boy", "--today"}},
      {{"days-eoy", "today"}, {"days-eoy", "2000-01-01", "--today"}},
      {{"days-between", "2024-01-05", "today"}, {"days-between", "2024-01-05", "--today"}},
      {{"work-days", "2024-01-01", "today"}, {"work-days", "2024-01-01", "--today"}},
  };
  for (const auto& pair : pairs) {
    // Around midnight the two runs may see different days: retry once.
    Outcome word = RunDaykit(pair.by_word);
    Outcome flag = RunDaykit(pair.by_flag);
    if (word.out != flag.out) {
      word = RunDaykit(pair.by_word);
      flag = RunDaykit(pair.by_flag);
    }
    SCOPED_TRACE(Describe(pair.by_word));
    EXPECT_EQ(word.status, 0) << word.err;
    EXPECT_EQ(flag.status, 0) << flag.err;
    EXPECT_EQ(word.out, flag.out);
  }
}

}  // namespace
}  // namespace daykit::host_test
