// Random button presses: after every press the display and the register agree,
// the register stays in range, and a shown word holds until a clear.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "calculator/entry.h"
#include "calculator/value_text.h"
#include "tests/calculator/engine_driver.h"

namespace daykit::calculator::testkit {
namespace {

bool IsWord(const std::string& text) {
  return text == kErrorWord || text == kOverflowWord;
}

// "-"? digits "." digits, at most 14 digits.
bool IsNumberText(const std::string& text) {
  std::size_t i = text.starts_with('-') ? 1 : 0;
  int digits = 0;
  int points = 0;
  for (; i < text.size(); ++i) {
    if (text[i] == '.') {
      ++points;
    } else if (text[i] >= '0' && text[i] <= '9') {
      ++digits;
    } else {
      return false;
    }
  }
  return points == 1 && digits >= 1 && digits <= 14 && text.back() != '-';
}

TEST(RandomPresses, DisplayAndRegisterAgree) {
  std::vector<std::string> names = {"BS", "Paste"};
  for (const ButtonName& b : kButtonNames) names.emplace_back(b.name);
  // Digits and operators more often than the rest, so that long numbers and
  // chains come up.
  for (const char* n : {"0", "1", "5", "9", ".", "+", "*", "/", "=", "Pow", "9", "3"}) {
    names.emplace_back(n);
  }
  const std::vector<std::string> clips = {"",         "42", "$1,234.5",        "99999999999999999",
                                          "0.000001", "x",  "3.14159265358979"};
  std::mt19937 random(4);
  std::uniform_int_distribution<std::size_t> pick(0, names.size() - 1);
  std::uniform_int_distribution<std::size_t> pick_clip(0, clips.size() - 1);

  for (int sequence = 0; sequence < 3000; ++sequence) {
    EngineRun run;
    std::string keys;
    for (int press = 0; press < 30; ++press) {
      const std::string& name = names[pick(random)];
      if (name == "Paste") run.clipboard = clips[pick_clip(random)];
      keys += name + " ";
      const std::string before = Shown(run.state);
      const bool word_before = run.state.error_shown == 1;
      run.Press(name);
      const CalculatorState& s = run.state;
      const std::string shown = Shown(s);
      SCOPED_TRACE("keys [" + keys + "] clipboard [" + run.clipboard + "] shown [" + shown + "]");

      ASSERT_EQ(s.error_shown == 1, IsWord(shown));
      if (name == "C" || name == "CE") {
        ASSERT_EQ(shown, "0.");
      } else if (word_before) {
        ASSERT_EQ(shown, before);
      }
      ASSERT_TRUE(s.memory_flag.view() == "M" || s.memory_flag.view() == " ");
      if (s.error_shown) continue;

      ASSERT_TRUE(IsNumberText(shown));
      ASSERT_TRUE(std::isfinite(s.entry));
      ASSERT_GE(s.entry, 0.0);
      ASSERT_GE(s.decimals, -1);
      ASSERT_LE(s.decimals, 13);
      ASSERT_TRUE(s.negative == 0 || s.negative == 1);
      ASSERT_EQ(shown.starts_with('-'), s.negative == 1);
      // A computed result never shows a negative zero.
      const bool result = name == "+" || name == "-" || name == "*" || name == "/" || name == "=" ||
                          name == "Pow" || name == "Sqrt" || name == "MR" || name == "Paste";
      if (result && shown != before && std::strtod(shown.c_str(), nullptr) == 0) {
        ASSERT_FALSE(shown.starts_with('-'));
      }
      // The shown number is the register's value to within half a unit of its
      // last digit.
      CalculatorState value = s;
      EntryToValue(value);
      const std::size_t point = shown.find('.');
      const double unit = std::pow(10.0, -static_cast<double>(shown.size() - point - 1));
      ASSERT_LE(std::fabs(std::strtod(shown.c_str(), nullptr) - value.entry),
                0.5 * unit * (1 + 1e-9) + std::fabs(value.entry) * 1e-15);
    }
  }
}

}  // namespace
}  // namespace daykit::calculator::testkit
