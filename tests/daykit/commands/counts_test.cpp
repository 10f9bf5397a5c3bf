// days-between and work-days, whose library results are 16-bit: a count the
// result holds is printed, one it cannot hold is refused (exit 2, one line
// naming the count and the range) instead of being printed wrapped. Checked
// against an independent calendar over random spans either side of the ends.
#include <date/date.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/daykit/daykit_process.h"

namespace daykit::host_test {
namespace {

using date::days;
using date::sys_days;

const sys_days kOrigin = sys_days{date::year{1800} / 12 / 28};

// The days from first to last, both included, that fall Tuesday to Saturday.
std::int64_t TuesdayToSaturday(sys_days first, sys_days last) {
  if (first > last) return 0;
  const std::int64_t span = (last - first).count() + 1;
  std::int64_t count = span / 7 * 5;
  for (sys_days day = first + days{span / 7 * 7}; day <= last; day += days{1}) {
    const unsigned weekday = date::weekday{day}.c_encoding();
    count += weekday != 0 && weekday != 1;
  }
  return count;
}

std::string Refusal(const std::string& command, std::int64_t count) {
  return command + ": the count is " + std::to_string(count) +
         ", outside the 16-bit result's range -32768 to 32767";
}

struct Query {
  sys_days a, b;
};

// Spans near the ends of the result (where the count is about +-32768) and
// far past them, in both orders.
std::vector<Query> Queries() {
  std::mt19937 random(20240105);
  std::uniform_int_distribution<int> start(-200000, 200000), near(-60, 60);
  std::vector<Query> queries;
  const int kSpans[] = {32766, 32767, 45870, 45880, 109573, 2000000};
  for (int k = 0; k < 400; ++k) {
    const sys_days a = kOrigin + days{start(random)};
    const int span = kSpans[k % 6] + near(random);
    queries.push_back({a + days{span}, a});
    queries.push_back({a, a + days{span}});
  }
  return queries;
}

TEST(Counts, PastTheSixteenBitResultAreRefusedNamingTheCount) {
  const struct {
    std::string command;
    std::int64_t (*count)(sys_days, sys_days);
  } kCommands[] = {
      {"days-between", [](sys_days a, sys_days b) -> std::int64_t { return (a - b).count() + 1; }},
      {"work-days", TuesdayToSaturday},
  };
  const std::vector<Query> queries = Queries();
  for (const auto& command : kCommands) {
    SCOPED_TRACE(command.command);
    std::string input, out, err;
    for (std::size_t k = 0; k < queries.size(); ++k) {
      input += std::to_string((queries[k].a - kOrigin).count()) + " " +
               std::to_string((queries[k].b - kOrigin).count()) + "\n";
      const std::int64_t count = command.count(queries[k].a, queries[k].b);
      const bool held = count >= -32768 && count <= 32767;
      out += held ? std::to_string(count) + "\n" : "\n";
      if (!held) {
        err += "daykit: " + command.command + ": line " + std::to_string(k + 1) +
               Refusal("", count) + "\n";
      }
    }
    const Outcome outcome = RunDaykitOn(input, {"--serial", command.command, "-"});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, out);
    EXPECT_EQ(outcome.err, err);
  }
}

TEST(Counts, OneQueryAtAndPastTheEnds) {
  const std::string kRange = "outside the 16-bit result's range -32768 to 32767";
  const struct {
    std::vector<std::string> arguments;
    std::string out;      // empty for a refusal
    std::string mention;  // in the refusal's one line
  } kCases[] = {
      {{"days-between", "1900-01-01", "2200-01-01"}, "", Refusal("days-between", -109572)},
      {{"days-between", "2200-01-01", "1900-01-01"}, "", Refusal("days-between", 109574)},
      {{"days-between", "2113-09-17", "2024-01-01"}, "32767\n", ""},
      {{"days-between", "2113-09-18", "2024-01-01"}, "", Refusal("days-between", 32768)},
      {{"days-between", "1934-04-14", "2024-01-01"}, "-32768\n", ""},
      {{"days-between", "1934-04-13", "2024-01-01"}, "", Refusal("days-between", -32769)},
      {{"days-between", "1801-01-01", "--today"}, "", kRange},
      {{"work-days", "1900-01-01", "2200-01-01"}, "", Refusal("work-days", 78267)},
      {{"work-days", "1801-01-01", "--today"}, "", kRange},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1] + " " + c.arguments[2]);
    const Outcome outcome = RunDaykit(c.arguments);
    EXPECT_EQ(outcome.out, c.out);
    if (!c.out.empty()) {
      EXPECT_EQ(outcome.status, 0);
      EXPECT_EQ(outcome.err, "");
    } else {
      EXPECT_EQ(outcome.status, 2);
      EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << "one line: " << outcome.err;
      EXPECT_NE(outcome.err.find(c.mention), std::string::npos) << outcome.err;
    }
  }
}

}  // namespace
}  // namespace daykit::host_test
