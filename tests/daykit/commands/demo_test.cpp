// daykit demo on a machine without a display: one aligned table for today and
// the sample date, whose every cell agrees with the matching subcommand.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/daykit/daykit_process.h"
#include "tests/daykit/today.h"

namespace daykit::host_test {
namespace {

// Runs `daykit demo`, takes its printed table apart and holds it against two sources: answers
// worked out by hand for the sample date, and a fresh run of the matching subcommand for each row.
// ReadTable turns stdout into a Table. ExpectRowsAgreeWithSubcommands then walks one column of
// cells beside kRows. Rows are paired purely by position, so the table, kRows and kSampleAnswers
// must keep the same order and length. The tests therefore assert the sizes before they index.
struct Table {
  std::string header;  // the first line, naming the library
  std::vector<std::string> labels;
  std::string today;  // the date in the first column's heading
  std::vector<std::string> today_cells;
  std::vector<std::string> sample_cells;
  std::vector<std::string> after;  // the lines after the table
};

// When the text is empty or all blanks, find_last_not_of gives npos, and adding 1 wraps it to 0,
// so everything is erased. For "5  " it gives 0, and the erase starts at 1.
std::string RightTrimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Reads the table by the columns of its heading row and checks that every row
// starts its cells in those columns.
Table ReadTable(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream stream(out);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  Table table;
  EXPECT_GE(lines.size(), 3u);
  // ASSERT_ macros need a void function, so a plain return follows the failed check. The caller
  // then gets a table without rows, which its own size assertion catches.
  if (lines.size() < 3) return table;
  table.header = lines[0];
  EXPECT_EQ(lines[1], "");
  const std::string& heading = lines[2];
  // The trailing blank keeps the name and the date apart. The offset found here is also where this
  // column's cells must start in the rows below.
  const std::size_t today_at = heading.find("today ");
  const std::size_t sample_at = heading.find("sample ");
  EXPECT_NE(today_at, std::string::npos) << heading;
  EXPECT_NE(sample_at, std::string::npos) << heading;
  if (today_at == std::string::npos || sample_at == std::string::npos) return table;
  // The 6 is the length of "today ", so what remains up to the next heading is the date plus its
  // padding.
  table.today = RightTrimmed(heading.substr(today_at + 6, sample_at - today_at - 6));
  std::size_t k = 3;
  // Rows begin on the fourth line and end at the first empty line or at the end of the output.
  for (; k < lines.size() && !lines[k].empty(); ++k) {
    const std::string& line = lines[k];
    SCOPED_TRACE(line);
    EXPECT_GT(line.size(), sample_at);
    // A row too short to reach the last column is reported and left out, because the indexing
    // below would run past its end. The missing row then shows up in the size checks too.
    if (line.size() <= sample_at) continue;
    // A blank just before the column and a non-blank in it prove that the cell starts exactly
    // there. A label or cell that overflowed its width would fail here.
    EXPECT_EQ(line[today_at - 1], ' ');
    EXPECT_NE(line[today_at], ' ');
    EXPECT_EQ(line[sample_at - 1], ' ');
    EXPECT_NE(line[sample_at], ' ');
    table.labels.push_back(RightTrimmed(line.substr(0, today_at)));
    // Trimming removes the column's padding but not the blanks that belong to a text result, since
    // those stand before the closing bracket, as in "[Friday   ]".
    table.today_cells.push_back(RightTrimmed(line.substr(today_at, sample_at - today_at)));
    // The last column is taken as it stands, so stray blanks at the end of a line make the
    // comparison fail.
    table.sample_cells.push_back(line.substr(sample_at));
  }
  // The empty line that ended the table is included here. The list is empty only when the output
  // stops with the last row.
  table.after.assign(lines.begin() + static_cast<std::ptrdiff_t>(k), lines.end());
  return table;
}

// The rows in order, each with the subcommand that answers it for a date d.
struct RowCheck {
  std::string label;
  bool text;  // the demo shows text results in brackets
  // The lambdas below capture nothing, so they convert to this plain function pointer. The
  // arguments are the date, the first of its month, fourteen days after that, and the latest 1
  // July on or before the date, all in ISO form.
  std::vector<std::string> (*arguments)(const std::string& d, const std::string& m,
                                        const std::string& m14, const std::string& f);
};

const RowCheck kRows[] = {
    {"DOW(d, \"\", 0)", true,
     [](auto& d, auto&, auto&, auto&) {
       return std::vector<std::string>{"dow", d};
     }},
    {"DOW(d, \"\", 1)", true,
     [](auto& d, auto&, auto&, auto&) {
       return std::vector<std::string>{"dow", "--abbreviate", d};
     }},
    {"MOY(d, \"\", 0)", true,
     [](auto& d, auto&, auto&, auto&) {
       return std::vector<std::string>{"moy", d};
     }},
    {"MOY(d, \"A\", 0)", true,
     [](auto& d, auto&, auto&, auto&) {
       return std::vector<std::string>{"moy", "--style", "A", d};
     }},
    {"CADATE(d, 0)", true,
     [](auto& d, auto&, auto&, auto&) {
       return std::vector<std::string>{"cadate", d};
     }},
    {"SinceBOY(d, 0)", false,
     [](auto& d, auto&, auto&, auto&) {
       return std::vector<std::string>{"since-boy", d};
     }},
    {"DaysEoy(d, 0)", false,
     [](auto& d, auto&, auto&, auto&) {
       return std::vector<std::string>{"days-eoy", d};
     }},
    {"DaysBetween(d, 2024-01-05, 0)", false,
     [](auto& d, auto&, auto&, auto&) {
       return std::vector<std::string>{"days-between", d, "2024-01-05"};
     }},
    {"RDATE(d, m, m + 14)", false,
     [](auto& d, auto& m, auto& m14, auto&) {
       return std::vector<std::string>{"in-range", d, m, m14};
     }},
    {"QuarterYear(d, 0, 1)", false,
     [](auto& d, auto&, auto&, auto&) {
       return std::vector<std::string>{"quarter", "--calendar-year", d};
     }},
    {"QuarterYear(d, f, 0)", false,
     [](auto& d, auto&, auto&, auto& f) {
       return std::vector<std::string>{"quarter", d, f};
     }},
    {"WorkDays(m, d, 0)", false,
     [](auto& d, auto& m, auto&, auto&) {
       // The month's start comes first here, as the span runs from it to the date. For the sample
       // that is Monday 1 to Friday 5 January, where Tuesday to Friday count, giving 4.
       return std::vector<std::string>{"work-days", m, d};
     }},
    {"BDate(d, 10, 0)", false,
     [](auto& d, auto&, auto&, auto&) {
       return std::vector<std::string>{"bdate", d, "10"};
     }},
    {"BDate(d, 0, 1)", false,
     [](auto& d, auto&, auto&, auto&) {
       return std::vector<std::string>{"bdate", "--next-day", d};
     }},
    {"ConvHours(845)", false,
     [](auto&, auto&, auto&, auto&) {
       return std::vector<std::string>{"conv-hours", "845"};
     }},
    {"RoundOff(1234.567, 0.05)", false,
     [](auto&, auto&, auto&, auto&) {
       return std::vector<std::string>{"round-off", "1234.567", "0.05"};
     }},
};

// The sample date's answers, worked out by hand for 5 January 2024 (a Friday).
const std::vector<std::string> kSampleAnswers = {
    "[Friday   ]", "[Fri]", "[January  ]", "[Jan]",      "[5-Jan-2024 ]", "5",   "362",    "1", "1",
    "1",           "3",     "4",           "2024-01-15", "2024-01-08",    "875", "1234.55"};

// Rebuilds the demo's helper dates from the ISO date, then runs one subcommand per row. A failed
// ASSERT_ leaves only this function, and the calling test carries on.
void ExpectRowsAgreeWithSubcommands(const std::vector<std::string>& cells, const std::string& iso) {
  using namespace date;
  int y = 0;
  unsigned mo = 0;
  unsigned dd = 0;
  ASSERT_EQ(std::sscanf(iso.c_str(), "%d-%u-%u", &y, &mo, &dd), 3) << iso;
  const year_month_day ymd{year{y}, month{mo}, day{dd}};
  const sys_days month_start{ymd.year() / ymd.month() / 1};
  // The fiscal year starts in July, so a date from January to June belongs to the one begun the
  // year before. For 2024-01-05 this gives 2023-07-01, which puts January in quarter 3.
  const year july_year = ymd.month() >= July ? ymd.year() : ymd.year() - years{1};
  const std::string m = IsoOf(month_start);
  const std::string m14 = IsoOf(month_start + days{14});
  const std::string f = IsoOf(sys_days{july_year / July / 1});
  ASSERT_EQ(cells.size(), std::size(kRows));
  for (std::size_t k = 0; k < cells.size(); ++k) {
    const Outcome answer = RunDaykit(kRows[k].arguments(iso, m, m14, f));
    ASSERT_EQ(answer.status, 0) << answer.err;
    // Drops the final newline but keeps trailing blanks, since they are part of the padded names
    // being compared.
    const std::string value = answer.out.substr(0, answer.out.size() - 1);
    EXPECT_EQ(cells[k], kRows[k].text ? "[" + value + "]" : value)
        << kRows[k].label << " for " << iso;
  }
}

TEST(Demo, TableWithoutDisplay) {
  const Outcome outcome = RunDaykit({"demo"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "");
  const Table table = ReadTable(outcome.out);
  EXPECT_NE(table.header.find("libdaykit32.so"), std::string::npos) << table.header;
  ASSERT_EQ(table.labels.size(), std::size(kRows));
  for (std::size_t k = 0; k < table.labels.size(); ++k) EXPECT_EQ(table.labels[k], kRows[k].label);
  // The fixed answers catch an error that the demo and the subcommands share, which the comparison
  // after this one would miss.
  EXPECT_EQ(table.sample_cells, kSampleAnswers);
  ExpectRowsAgreeWithSubcommands(table.sample_cells, "2024-01-05");
  const auto today = LocalToday();
  // The clock is read after the demo has run, so if midnight passed in between, the table rightly
  // shows yesterday.
  EXPECT_TRUE(table.today == IsoOf(today) || table.today == IsoOf(today - date::days{1}))
      << table.today;
  // Uses the date printed in the table, not the clock, so that the subcommands answer for the same
  // day as the demo even across midnight.
  ExpectRowsAgreeWithSubcommands(table.today_cells, table.today);
  ASSERT_FALSE(table.after.empty());
  EXPECT_NE(table.after.back().find("No display found"), std::string::npos) << table.after.back();
}

TEST(Demo, SameTableInEveryBinding) {
  std::string first;
  for (const Binding& binding : AllBindings()) {
    std::vector<std::string> arguments = binding.options;
    arguments.push_back("demo");
    const Outcome outcome = RunDaykit(arguments);
    ASSERT_EQ(outcome.status, 0) << binding.name << ": " << outcome.err;
    // Everything but the first line, which names the library and the binding.
    const std::string body = outcome.out.substr(outcome.out.find('\n'));
    // The first binding's table becomes the reference for the others.
    if (first.empty()) first = body;
    EXPECT_EQ(body, first) << binding.name;
    // The empty test must come first, because back() may not be called on an empty vector. Ordinal
    // binding is recognised by its option standing last in the list.
    EXPECT_NE(outcome.out.find(binding.options.empty() || binding.options.back() != "--by-ordinal"
                                   ? "bound by name"
                                   : "bound by ordinal"),
              std::string::npos);
  }
}

TEST(Demo, TrimAndDateOptionsApplyToTheTable) {
  const Outcome outcome = RunDaykit({"demo", "--trim", "--serial"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const Table table = ReadTable(outcome.out);
  // Guards the fixed indexes below, which would otherwise read past the end of a short table.
  ASSERT_EQ(table.sample_cells.size(), kSampleAnswers.size());
  EXPECT_EQ(table.sample_cells[0], "[Friday]");
  EXPECT_EQ(table.sample_cells[4], "[5-Jan-2024]");
  // Row 12 moves ten days on from the sample date. Serial 81457 is 5 January 2024, so 15 January
  // is 81467.
  EXPECT_EQ(table.sample_cells[12], "81467");
}

}  // namespace
}  // namespace daykit::host_test
