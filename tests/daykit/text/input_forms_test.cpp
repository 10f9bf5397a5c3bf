// The date forms people type: words for today and its neighbours in any
// letter case, offsets in days, and ISO dates carrying a time of day, checked
// against an independent calendar.
#include <date/date.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tests/daykit/daykit_process.h"
#include "tests/daykit/today.h"

namespace daykit::host_test {
namespace {

using date::days;
using date::sys_days;

const sys_days kOrigin = sys_days{date::year{1800} / 12 / 28};

// Runs `--serial days-between -` over `lines` and returns its output lines:
// many forms read in one process.
std::vector<std::string> ReadBack(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  const auto path =
      std::filesystem::temp_directory_path() / ("daykit_forms_" + std::to_string(getpid()));
  std::ofstream(path, std::ios::binary) << text;
  const Outcome outcome = RunDaykit({"--serial", "days-between", "-"}, {}, {}, path.string());
  std::filesystem::remove(path);
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t end; (end = outcome.out.find('\n', start)) != std::string::npos;
       start = end + 1) {
    out.push_back(outcome.out.substr(start, end - start));
  }
  return out;
}

// The line that asks how far the text lies from `day` less `shift` days,
// that day written as its day number: days-between answers shift + 1 where
// the text reads as `day`.
std::string LineFor(const std::string& text, sys_days day, int shift) {
  return text + " " + std::to_string((day - kOrigin).count() - shift);
}

TEST(InputForms, WordsOffsetsAndTimesReadAsTheirDay) {
  const sys_days jan5 = sys_days{date::year{2024} / 1 / 5};
  struct Row {
    std::string text;
    sys_days day;
  };
  std::vector<Row> rows = {
      {"2024-01-05+30", jan5 + days{30}},
      {"2024-01-05-30", jan5 - days{30}},
      {"2024-01-05+0", jan5},
      {"2024-03-01-1", sys_days{date::year{2024} / 2 / 29}},
      {"-0001-12-31+1", sys_days{date::year{0} / 1 / 1}},
      {"+10000-01-01-1", sys_days{date::year{9999} / 12 / 31}},
      {"2024-01-05T10:00", jan5},
      {"2024-01-05t23:59:60.999", jan5},
      {"2024-01-05T00:00Z", jan5},
      {"2024-01-05T10:00:00+05:30", jan5},
      {"2024-01-05T10:00-0800", jan5},
      {"2024-01-05T10:00+01", jan5},
      {"2024-01-05 10:00:00", jan5},  // one field: a time after one blank joins its date
  };
  // Offsets over random days and spans, both signs.
  std::mt19937 random(20240105);
  std::uniform_int_distribution<int> pick_day(-100000, 150000);
  std::uniform_int_distribution<int> pick_offset(-30000, 30000);
  for (int k = 0; k < 200; ++k) {
    const sys_days day = kOrigin + days{pick_day(random)};
    const int offset = pick_offset(random);
    rows.push_back(
        {date::format("%F", day) + (offset < 0 ? "-" : "+") + std::to_string(std::abs(offset)),
         day + days{offset}});
  }
  std::vector<std::string> lines;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    lines.push_back(LineFor(rows[k].text, rows[k].day, static_cast<int>(k % 1000)));
  }
  const std::vector<std::string> out = ReadBack(lines);
  ASSERT_EQ(out.size(), rows.size());
  for (std::size_t k = 0; k < rows.size(); ++k) {
    EXPECT_EQ(out[k], std::to_string(k % 1000 + 1)) << rows[k].text;
  }
}

TEST(InputForms, TodayWordsInAnyCase) {
  const std::vector<std::pair<std::string, int>> words = {
      {"today", 0},      {"TODAY", 0},           {"Today", 0},      {"tomorrow", 1},
      {"TOMORROW", 1},   {"yesterday", -1},      {"YesterDay", -1}, {"today+7", 7},
      {"Tomorrow-1", 0}, {"yesterday-365", -366}};
  // Around midnight the run and the reference may see different days: retry once.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const sys_days today = LocalToday();
    std::vector<std::string> lines;
    for (const auto& [word, shift] : words) lines.push_back(LineFor(word, today, 0));
    const std::vector<std::string> out = ReadBack(lines);
    if (LocalToday() != today && attempt == 0) continue;
    ASSERT_EQ(out.size(), words.size());
    for (std::size_t k = 0; k < words.size(); ++k) {
      EXPECT_EQ(out[k], std::to_string(words[k].second + 1)) << words[k].first;
    }
    break;
  }
}

}  // namespace
}  // namespace daykit::host_test
