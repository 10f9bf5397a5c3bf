// Batch mode: several operands, or one query per line of standard input or
// of --input FILE. One output line per query in order; a bad query gives an
// empty line and one stderr line naming it, and the run ends with status 2;
// otherwise with 0, whatever the answers.
#include <date/date.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/daykit/daykit_process.h"

extern char** environ;

namespace daykit::host_test {
namespace {

// A file that holds `text` for as long as it lives.
struct InputFile {
  std::filesystem::path path;
  explicit InputFile(const std::string& text) {
    static int count = 0;
    path = std::filesystem::temp_directory_path() /
           ("daykit_batch_" + std::to_string(getpid()) + "_" + std::to_string(count++));
    std::ofstream(path, std::ios::binary) << text;
  }
  ~InputFile() { std::filesystem::remove(path); }
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

struct Case {
  std::vector<std::string> arguments;
  std::string input;             // standard input
  std::string out;               // all of stdout
  std::vector<std::string> err;  // per stderr line, a text it must hold
  int status;
};

const std::string kLongBlanks(10000, ' ');
const std::string kLongWord(10000, 'x');

std::string Repeated(const std::string& piece, std::size_t length) {
  std::string text;
  while (text.size() < length) text += piece;
  return text;
}

const Case kCases[] = {
    // Several operands of a one-operand command, a bad one in the middle.
    {{"dow", "2024-01-05", "2024-01-06"}, "", "Friday   \nSaturday \n", {}, 0},
    {{"dow", "--trim", "2024-01-05", "2024-02-30", "2024-01-07"},
     "",
     "Friday\n\nSunday\n",
     {"dow: argument 2: DATE '2024-02-30' is not a date"},
     2},
    {{"--serial", "conv-hours", "1030", "x", "845"},
     "",
     "1050\n\n875\n",
     {"argument 2: HHMM 'x'"},
     2},
    // Lines: a bad one in the middle, an empty one, the last without a newline.
    {{"work-days", "-"},
     "2024-01-07 2024-01-13\nxx 2024-01-13\n\n2024-01-06,2024-01-06",
     "5\n\n\n1\n",
     {"work-days: line 2: FIRST 'xx' is not a date", "work-days: line 3: missing FIRST"},
     2},
    {{"dow", "-"}, "", "", {}, 0},
    {{"dow", "-"}, "\n", "\n", {"line 1: missing DATE"}, 2},
    // CRLF line ends, and blanks, tabs and commas in runs as separators.
    {{"dow", "--trim", "-"}, "2024-01-05\r\n2024-01-06\r\n", "Friday\nSaturday\n", {}, 0},
    {{"bdate", "-"},
     "2024-01-05\t1\n  2024-01-05 ,, 0  \n2024-01-06,0\r\n",
     "2024-01-08\n2024-01-05\n2024-01-08\n",
     {},
     0},
    {{"dow", "-"},
     "2024-01-05 2024-01-06\n",
     "\n",
     {"line 1: unexpected argument '2024-01-06'"},
     2},
    // A UTF-8 byte-order mark (Notepad writes one) is skipped; UTF-16 is refused, with advice.
    {{"dow", "--trim", "-"},
     "\xEF\xBB\xBF"
     "2024-01-05\r\n2024-01-06\n",
     "Friday\nSaturday\n",
     {},
     0},
    {{"work-days", "-"},
     "\xEF\xBB\xBF"
     "2024-01-07,2024-01-13\n",
     "5\n",
     {},
     0},
    {{"dow", "-"},
     std::string("\xFF\xFE"
                 "2\0"
                 "0\0"
                 "2\0"
                 "4\0",
                 10),
     "",
     {"dow: reading standard input: is UTF-16 text: save it as UTF-8"},
     2},
    {{"dow", "-"},
     std::string("2\0"
                 "0\0"
                 "2\0"
                 "4\0",
                 8),
     "",
     {"dow: reading standard input: is UTF-16 text: save it as UTF-8"},
     2},
    // Options apply to every line; a waived operand may be left out per line.
    {{"--serial", "bdate", "--next-day", "-"}, "81457\n81457 100\n", "81460\n81460\n", {}, 0},
    {{"bdate", "-", "--date-format", "%d/%m/%Y"}, "2024-01-05 1\n", "08/01/2024\n", {}, 0},
    {{"quarter", "--calendar-year", "-"}, "2024-04-01\n2024-12-31 2024-07-01\n", "2\n4\n", {}, 0},
    {{"round-off", "-"}, "-inf 1\n1234.567,0.05\n", "-inf\n1234.55\n", {}, 0},
    // A time of day after one blank is part of its date; after a comma it is a field.
    {{"days-between", "-"},
     "2024-01-05 10:00:00 2024-01-01 23:59\n2024-01-05T10:00Z,2024-01-01\n",
     "5\n5\n",
     {},
     0},
    {{"dow", "-"}, "2024-01-05,10:00\n", "\n", {"line 1: unexpected argument '10:00'"}, 2},
    // 10 000-character lines: read whole, and a bad field quoted short.
    {{"dow", "--trim", "-"}, kLongBlanks + "2024-01-05" + kLongBlanks + "\n", "Friday\n", {}, 0},
    {{"dow", "-"}, kLongWord + "\n2024-01-05\n", "\nFriday   \n", {"line 1: DATE 'xxxxxxxx"}, 2},
    {{"dow", "-"},
     Repeated("2024-01-05,", 10000) + "\n",
     "\n",
     {"line 1: unexpected argument '2024-01-05'"},
     2},
    // Past a mebibyte a line is refused whole, and the next one is read.
    {{"dow", "-"},
     std::string(std::size_t{3} << 20, '7') + "\n2024-01-05\n",
     "\nFriday   \n",
     {"line 1: longer than 1048576 characters"},
     2},
    // A no of is-busday is an answer: the status says only whether every query was answered.
    {{"is-busday", "2024-01-06", "2024-01-07"}, "", "no\nno\n", {}, 0},
    {{"is-busday", "-"}, "2024-01-06\n", "no\n", {}, 0},
    {{"is-busday", "-"},
     "2024-01-06\n2024-02-30\n2024-01-05\n",
     "no\n\nyes\n",
     {"is-busday: line 2: DATE '2024-02-30' is not a date"},
     2},
    // Refused before anything is read.
    {{"dow", "-", "2024-01-05"}, "2024-01-05\n", "", {"'-' reads the queries"}, 2},
    {{"bdate", "2024-01-05", "1", "2"}, "", "", {"unexpected argument '2'"}, 2},
    {{"dow", "--input", "/nonexistent/dates"}, "", "", {"dow: --input '/nonexistent/dates'"}, 2},
    {{"calculator", "-"}, "", "", {"unexpected argument '-'"}, 2},
};

TEST(Batch, LinesInLinesOut) {
  for (const Case& c : kCases) {
    std::string line = "daykit";
    for (const std::string& word : c.arguments) line += " '" + word + "'";
    SCOPED_TRACE(line + " <<< '" + c.input.substr(0, 80) + "'");
    const InputFile input(c.input);
    const Outcome outcome = RunDaykit(c.arguments, {}, {}, input.path.string());
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.out, c.out);
    const std::vector<std::string> err = Lines(outcome.err);
    ASSERT_EQ(err.size(), c.err.size()) << outcome.err;
    for (std::size_t k = 0; k < err.size(); ++k) {
      EXPECT_EQ(err[k].rfind("daykit: ", 0), 0u) << err[k];
      EXPECT_NE(err[k].find(c.err[k]), std::string::npos) << err[k];
      EXPECT_LT(err[k].size(), 300u) << "a short line: " << err[k];
    }
  }
}

// --input FILE and standard input give the same lines, in every binding, for
// a file of every kind of line at once.
TEST(Batch, InputFileAndStandardInputAgree) {
  const InputFile input("2024-01-05\nbad\n2024-01-06\r\n\n2024-01-07");
  const std::string expected = "5-Jan-2024 \n\n6-Jan-2024 \n\n7-Jan-2024 \n";
  for (const Binding& binding : AllBindings()) {
    SCOPED_TRACE(binding.name);
    std::vector<std::string> from_file = binding.options;
    from_file.insert(from_file.end(), {"cadate", "--input", input.path.string()});
    std::vector<std::string> from_stdin = binding.options;
    from_stdin.insert(from_stdin.end(), {"cadate", "-"});
    for (const Outcome& outcome :
         {RunDaykit(from_file), RunDaykit(from_stdin, {}, {}, input.path.string())}) {
      EXPECT_EQ(outcome.status, 2);
      EXPECT_EQ(outcome.out, expected);
      EXPECT_EQ(Lines(outcome.err).size(), 2u) << outcome.err;
    }
  }
}

// Each line's answer is the single call's answer: a sweep of every pure
// command over generated lines, checked against one process per line.
TEST(Batch, EachLineAnswersAsASingleCall) {
  const struct {
    std::vector<std::string> command;
    std::vector<std::string> lines;
  } sweeps[] = {
      {{"moy"}, {"2024-02-10", "1900-02-28", "-0001-12-31", "+10000-01-01"}},
      {{"since-boy"}, {"2024-12-31", "2023-03-01", "today"}},
      {{"days-eoy"}, {"2024-01-01", "2023-12-31"}},
      {{"in-range"}, {"2024-01-05 2024-01-01 2024-01-31", "2024-02-01,2024-01-01,2024-01-31"}},
      {{"--serial", "days-between"},
       {"82766 50000", "81457 81457", "-2147483648 -2147483640", "2147483647 2147483647"}},
      {{"--serial", "bdate"}, {"2147483647 0", "-2147483648 -1", "81457 -32768"}},
      {{"round-off"}, {"7.5 5", "-12.5 1", "1 -nan"}},
  };
  for (const auto& sweep : sweeps) {
    std::string text;
    std::string expected;
    for (const std::string& line : sweep.lines) {
      text += line + "\n";
      std::vector<std::string> single = sweep.command;
      for (const std::string& field : ShellWords(line)) {
        std::size_t start = 0;
        for (std::size_t comma; (comma = field.find(',', start)) != std::string::npos;
             start = comma + 1) {
          single.push_back(field.substr(start, comma - start));
        }
        single.push_back(field.substr(start));
      }
      const Outcome alone = RunDaykit(single);
      EXPECT_EQ(alone.status, 0) << alone.err;
      expected += alone.out;
    }
    std::vector<std::string> batch = sweep.command;
    batch.push_back("-");
    const InputFile input(text);
    const Outcome outcome = RunDaykit(batch, {}, {}, input.path.string());
    SCOPED_TRACE(sweep.command.back());
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, expected);
  }
}

// Fields of every length between runs of every separator, at every offset
// in the line: random day numbers through days-between, against a - b + 1,
// printed where the 16-bit result holds it, else named in the line's refusal.
TEST(Batch, RandomFieldsAndSeparators) {
  std::mt19937 random(20240105);
  std::uniform_int_distribution<int> digits(1, 10);
  std::uniform_int_distribution<int> gap(0, 4);
  const char separators[] = {' ', '\t', ','};
  std::string text;
  std::string expected;
  std::string refusals;
  for (int k = 0; k < 3000; ++k) {
    std::int64_t numbers[2];
    std::string line(static_cast<std::size_t>(gap(random)), ' ');
    for (std::int64_t& number : numbers) {
      const int length = digits(random);
      std::uniform_int_distribution<std::int64_t> pick(
          0, length == 10 ? 2147483647 : [&] {
            std::int64_t high = 1;
            for (int d = 0; d < length; ++d) high *= 10;
            return high - 1;
          }());
      number = pick(random) * (random() % 2 == 0 ? 1 : -1);
      line += std::to_string(number);
      const int run = 1 + gap(random);
      for (int r = 0; r < run; ++r) line += separators[random() % 3];
    }
    if (random() % 2 == 0) line += "\r";
    text += line + "\n";
    const std::int64_t count = numbers[0] - numbers[1] + 1;
    if (count >= -32768 && count <= 32767) {
      expected += std::to_string(count) + "\n";
    } else {
      expected += "\n";
      refusals += "daykit: days-between: line " + std::to_string(k + 1) + ": the count is " +
                  std::to_string(count) + ", outside the 16-bit result's range -32768 to 32767\n";
    }
  }
  const InputFile input(text);
  const Outcome outcome = RunDaykit({"--serial", "days-between", "-"}, {}, {}, input.path.string());
  EXPECT_EQ(outcome.status, refusals.empty() ? 0 : 2);
  EXPECT_EQ(outcome.out, expected);
  EXPECT_EQ(outcome.err, refusals);
}

// A date field of a random form: plain (read in one pass), a day that does
// not exist, one with a time of day, one beyond four-digit years, or junk.
// Sets `day` when the field names one.
std::string RandomDateField(std::mt19937& random, std::optional<date::sys_days>& day) {
  std::uniform_int_distribution<int> pick_year(0, 9999);
  const int year = pick_year(random);
  const unsigned month = 1 + random() % 12;
  const unsigned last =
      static_cast<unsigned>((date::year{year} / date::month{month} / date::last).day());
  char text[40];
  day.reset();
  switch (random() % 8) {
    case 0:  // a day past the month's end, or month 0 or 13
      std::snprintf(text, sizeof text, "%04d-%02u-%02u", year,
                    random() % 2 == 0 ? month : 13 * static_cast<unsigned>(random() % 2), last + 1);
      return text;
    case 1:
      std::snprintf(text, sizeof text, "%04d-%02u-%02ux", year, month, last);
      return text;
    case 2: {
      const date::year_month_day ymd{date::year{year * 3 - 15000}, date::month{month},
                                     date::day{last}};
      day = date::sys_days{ymd};
      std::snprintf(text, sizeof text, "%+06d-%02u-%02u", static_cast<int>(ymd.year()), month,
                    last);
      return text;
    }
    case 3:
      day = date::sys_days{date::year{year} / date::month{month} / date::day{last}};
      std::snprintf(text, sizeof text, "%04d-%02u-%02u 23:59:60+01:00", year, month, last);
      return text;
    default: {
      const unsigned d = 1 + random() % last;
      day = date::sys_days{date::year{year} / date::month{month} / date::day{d}};
      std::snprintf(text, sizeof text, "%04d-%02u-%02u", year, month, d);
      return text;
    }
  }
}

std::string RandomGap(std::mt19937& random, bool may_be_empty) {
  const char separators[] = {' ', '\t', ','};
  std::string gap;
  const int length = static_cast<int>(random() % 3) + (may_be_empty ? 0 : 1);
  for (int k = 0; k < length; ++k) gap += separators[random() % 3];
  return gap;
}

std::string IsoOf(date::sys_days day) {
  const date::year_month_day ymd{day};
  const int year = static_cast<int>(ymd.year());
  char text[40];
  std::snprintf(text, sizeof text, year < 0 || year > 9999 ? "%+05d-%02u-%02u" : "%04d-%02u-%02u",
                year, static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
  return text;
}

// Lines of the usual forms and of others mixed at random, against an
// independent calendar: the one-pass reading of plain lines and the general
// one give the same answers, and refuse the same lines.
TEST(Batch, UsualAndOtherFormsAgainstAReference) {
  std::mt19937 random(20240105);
  const date::sys_days origin = date::sys_days{date::year{1800} / 12 / 28};
  std::string between_text;
  std::string between_expected;
  std::string bdate_text;
  std::string bdate_expected;
  std::size_t between_refused = 0;
  std::size_t bdate_refused = 0;
  for (int k = 0; k < 4000; ++k) {
    std::optional<date::sys_days> first;
    std::optional<date::sys_days> second;
    const std::string a = RandomDateField(random, first);
    const std::string b = RandomDateField(random, second);
    between_text +=
        RandomGap(random, true) + a + RandomGap(random, false) + b + RandomGap(random, true) + "\n";
    const std::int64_t count = first && second ? (*first - *second).count() + 1 : 0;
    if (first && second && count >= -32768 && count <= 32767) {
      between_expected += std::to_string(count);
    } else {
      ++between_refused;
    }
    between_expected += "\n";

    // DAYS: in and out of the 16-bit range, with a sign, leading zeros, or junk.
    std::uniform_int_distribution<int> pick_days(-33000, 33000);
    const int days = pick_days(random);
    std::string days_text = std::to_string(days);
    bool days_good = days >= -32768 && days <= 32767;
    switch (random() % 6) {
      case 0:
        if (days >= 0) days_text = "+" + days_text;
        break;
      case 1:
        if (days >= 0) days_text = "000" + days_text;
        break;
      case 2:
        days_text += random() % 2 == 0 ? "x" : ".0";
        days_good = false;
        break;
      default:
        break;
    }
    bdate_text += RandomGap(random, true) + a + RandomGap(random, false) + days_text +
                  RandomGap(random, true) + "\n";
    if (first && days_good) {
      date::sys_days moved = *first + date::days{days};
      const unsigned weekday = date::weekday{moved}.c_encoding();
      if (weekday == 6) moved += date::days{2};
      if (weekday == 0) moved += date::days{1};
      if ((moved - origin).count() <= 2147483647) bdate_expected += IsoOf(moved);
    } else {
      ++bdate_refused;
    }
    bdate_expected += "\n";
  }
  const struct {
    std::string command;
    const std::string& text;
    const std::string& expected;
    std::size_t refused;
  } runs[] = {{"days-between", between_text, between_expected, between_refused},
              {"bdate", bdate_text, bdate_expected, bdate_refused}};
  for (const auto& run : runs) {
    SCOPED_TRACE(run.command);
    const InputFile input(run.text);
    const Outcome outcome = RunDaykit({run.command, "-"}, {}, {}, input.path.string());
    EXPECT_EQ(outcome.status, run.refused > 0 ? 2 : 0);
    const std::vector<std::string> out = Lines(outcome.out);
    const std::vector<std::string> expected = Lines(run.expected);
    const std::vector<std::string> lines = Lines(run.text);
    ASSERT_EQ(out.size(), expected.size());
    for (std::size_t k = 0; k < out.size(); ++k) {
      EXPECT_EQ(out[k], expected[k]) << "line " << k + 1 << ": '" << lines[k] << "'";
    }
    EXPECT_EQ(Lines(outcome.err).size(), run.refused);
  }
}

// An endless input whose results cannot be written: the run stops at the
// first lost write with status 5 and one line, also where SIGPIPE is
// ignored (then writes to a pipe whose reader has gone fail with EPIPE).
TEST(Batch, StopsAtTheFirstLostWrite) {
  const struct {
    std::string pipeline;  // bash; "$0" is daykit
    std::string out;
    std::string reason;
  } cases[] = {
      {"yes 2024-01-05 | timeout 20 \"$0\" dow - >/dev/full", "", "No space left on device"},
      {"trap '' PIPE; yes 2024-01-05 2>/dev/null | timeout 20 \"$0\" dow - | head -n 1;"
       " exit ${PIPESTATUS[1]}",
       "Friday   \n", "the reader has gone (broken pipe)"},
      {"trap '' PIPE; timeout 20 \"$0\" dow --input /dev/stdin < <(yes 2024-01-05 2>/dev/null) | "
       "head -c 1;"
       " exit ${PIPESTATUS[0]}",
       "F", "the reader has gone (broken pipe)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pipeline);
    const Outcome outcome = RunDaykit({"-c", c.pipeline, DaykitPath()}, {}, "/bin/bash");
    EXPECT_EQ(outcome.status, 5);
    EXPECT_EQ(outcome.out, c.out);
    EXPECT_EQ(outcome.err, "daykit: cannot write the output: " + c.reason + "\n");
  }
}

// Results are buffered but never held back while the input waits: a program
// that writes one query and waits for its answer gets it (a coprocess, or a
// person at a terminal).
TEST(Batch, AnswersBeforeTheInputWaits) {
  int to_child[2];
  int from_child[2];
  ASSERT_EQ(pipe(to_child), 0);
  ASSERT_EQ(pipe(from_child), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, to_child[0], 0);
  posix_spawn_file_actions_adddup2(&actions, from_child[1], 1);
  for (int fd : {to_child[0], to_child[1], from_child[0], from_child[1]}) {
    posix_spawn_file_actions_addclose(&actions, fd);
  }
  std::string program = DaykitPath();
  std::vector<std::string> words = {program, "dow", "--trim", "-"};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(to_child[0]);
  close(from_child[1]);

  for (const auto& [query, answer] :
       {std::pair{"2024-01-05\n", "Friday\n"}, std::pair{"2024-01-06\n", "Saturday\n"}}) {
    ASSERT_EQ(write(to_child[1], query, std::strlen(query)),
              static_cast<ssize_t>(std::strlen(query)));
    std::string got;
    pollfd ready = {from_child[0], POLLIN, 0};
    while (got.find('\n') == std::string::npos && poll(&ready, 1, 10000) == 1) {
      char buffer[256];
      const ssize_t n = read(from_child[0], buffer, sizeof buffer);
      if (n <= 0) break;
      got.append(buffer, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(got, answer) << "no answer while the input waits";
  }
  close(to_child[1]);
  close(from_child[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace daykit::host_test
