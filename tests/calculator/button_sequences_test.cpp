// Button sequences against the display, the accumulator, the memory indicator,
// the clipboard and (16-bit) the tape. The same table runs in both editions,
// each on its own window's control numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "calculator/button_controls.h"
#include "calculator/value_text.h"
#include "runtime/edition.h"
#include "tests/calculator/engine_driver.h"
#include "tests/calculator/exact_display.h"

namespace daykit::calculator::testkit {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct Row {
  const char* keys;
  const char* display;
  double accumulator = 0.0;
  const char* flag = " ";
  const char* clipboard = "";                         // before the keys
  std::optional<std::string> copied = {};             // the clipboard after the keys
  std::optional<std::vector<std::string>> tape = {};  // 16-bit tape after the keys
};

const Row kRows[] = {
    // Typing: the point is always shown, limits of 14 digits and 10 decimals.
    {.keys = "", .display = "0."},
    {.keys = "12.50", .display = "12.50"},
    {.keys = "0 0 7", .display = "7."},
    {.keys = ". 0 0 7", .display = "0.007"},
    {.keys = ". 5", .display = "0.5"},
    {.keys = "Neg", .display = "-0."},
    {.keys = "123456789012345", .display = "12345678901234."},
    {.keys = ".12345678901", .display = "0.1234567890"},
    {.keys = "1234567890123.45", .display = "1234567890123.4"},
    {.keys = "1.2.3", .display = "1.23"},
    {.keys = "5 Exit", .display = "5."},
    // Operators: left to right, the ignored second operator, "=" after an operator.
    {.keys = "5 + 3 =", .display = "8.", .accumulator = 8, .tape = {{"----------", "= 5", "3+"}}},
    {.keys = "5 + =", .display = "10.", .accumulator = 10},
    {.keys = "5 + * 3 =", .display = "8.", .accumulator = 8},
    {.keys = "5 + 3 * 2 =", .display = "16.", .accumulator = 16},
    {.keys = "5 + 3 = * 2 =", .display = "16.", .accumulator = 16},
    {.keys = "5 + 3 + =", .display = "16.", .accumulator = 16},
    {.keys = "5 + 9 Sqrt * 2 =", .display = "7.", .accumulator = 7},
    {.keys = "9 Sqrt", .display = "3.", .accumulator = 0},
    {.keys = "9 Sqrt =", .display = "3.", .accumulator = 3},
    {.keys = "2 Pow 10 =", .display = "1024.", .accumulator = 1024},
    {.keys = "8 Neg Pow 3 =", .display = "-512.", .accumulator = -512},
    {.keys = "5 Neg + 3 =", .display = "-2.", .accumulator = -2},
    {.keys = "5 + 3 = Neg + 1 =", .display = "-7.", .accumulator = -7},
    {.keys = "5 + . 5 =", .display = "5.5", .accumulator = 5.5},
    {.keys = "5 + 3 CE 4 =", .display = "9.", .accumulator = 9},
    {.keys = "2 / 3 =", .display = "0.6666666666667", .accumulator = 2.0 / 3.0},
    // The fraction kept behind the display is what the next operation uses,
    // also when it is a half at the last shown digit; halves round up.
    {.keys = "2 / 3 = M+ MR * 3 =", .display = "2.", .accumulator = 2, .flag = "M"},
    {.keys = "4938271560493 / 4 =", .display = "1234567890123.3", .accumulator = 1234567890123.25},
    {.keys = "4938271560493 / 4 = * 4 =",
     .display = "4938271560493.",
     .accumulator = 4938271560493},
    {.keys = "24691357802469 / 2 =", .display = "12345678901235.", .accumulator = 12345678901234.5},
    {.keys = "24691357802469 / 2 = * 2 =",
     .display = "24691357802469.",
     .accumulator = 24691357802469},
    {.keys = "78622249569341 / 2 = *",
     .display = "39311124784671.",
     .accumulator = 39311124784670.5},
    {.keys = "5 / 2 Neg =", .display = "-2.5", .accumulator = -2.5},
    {.keys = "1 / 8 =", .display = "0.125", .accumulator = 0.125},
    {.keys = "99999999999999 / 2 =", .display = "50000000000000.", .accumulator = 49999999999999.5},
    // The tape, in the display's form.
    {.keys = "5 + 3 = +",
     .display = "8.",
     .accumulator = 8,
     .tape = {{"----------", "= 5", "3+", "----------", "= 8"}}},
    {.keys = "5 + 3 = + C", .display = "0.", .accumulator = 0, .tape = std::vector<std::string>{}},
    {.keys = "2.5 Neg * 2 = +",
     .display = "-5.",
     .accumulator = -5,
     .tape = {{"----------", "= -2.5", "2*", "----------", "= -5"}}},
    {.keys = "2 / 3 = +",
     .display = "0.6666666666667",
     .accumulator = 2.0 / 3.0,
     .tape = {{"----------", "= 2", "3/", "----------", "= 0.6666666666667"}}},
    {.keys = "2 Pow .5 =",
     .display = "1.4142135623731",
     .accumulator = std::sqrt(2.0),
     .tape = {{"----------", "= 2", "0.5^"}}},
    // Memory and its indicator.
    {.keys = "MC MR", .display = "0."},
    {.keys = "7 M+", .display = "7.", .flag = "M"},
    {.keys = "7 M+ MC", .display = "7."},
    {.keys = "7 M+ C", .display = "0.", .flag = "M"},
    {.keys = "7 M+ C MR", .display = "7.", .flag = "M"},
    {.keys = "7 M- MR", .display = "-7.", .flag = "M"},
    {.keys = "2 5 M+ 3", .display = "25.3", .flag = "M"},
    {.keys = ".0000000001 * .4 = M+", .display = "0.00000000004", .accumulator = 1e-10 * 0.4},
    {.keys = ".0000000001 * .6 = M+",
     .display = "0.00000000006",
     .accumulator = 1e-10 * 0.6,
     .flag = "M"},
    // Copy: the whole display, trailing blanks included.
    {.keys = "2.5 Neg Copy", .display = "-2.5", .copied = "-2.5" + std::string(13, ' ')},
    {.keys = "1 / 0 = Copy",
     .display = "Error",
     .accumulator = kInf,
     .copied = "Error" + std::string(12, ' ')},
    // Paste.
    {.keys = "Paste", .display = "1234.5", .clipboard = "$1,234.50"},
    {.keys = "Paste", .display = "42.", .clipboard = "  42"},
    {.keys = "Paste", .display = "1234.", .clipboard = "12,34"},
    {.keys = "Paste", .display = "7.", .clipboard = "$ 7"},
    {.keys = "9 Paste", .display = "0.", .clipboard = ""},
    {.keys = "Paste", .display = "42.", .clipboard = "42\r\n"},
    {.keys = "Paste", .display = "42.", .clipboard = "\t 42 \n"},
    {.keys = "Paste",
     .display = "42.",
     .clipboard = "0000000000000000000000000000"
                  "42x"},
    {.keys = "Paste", .display = "Overflow", .clipboard = "123456789012345"},
    {.keys = "9 Paste", .display = "9.", .clipboard = "-5"},
    {.keys = "9 Paste", .display = "9.", .clipboard = "1 234"},
    {.keys = "9 Paste", .display = "9.", .clipboard = "abc"},
    {.keys = "9 Paste", .display = "9.", .clipboard = "1.2.3"},
    {.keys = "9 Paste", .display = "9.", .clipboard = "4\n2"},
    {.keys = "9 Paste", .display = "9.", .clipboard = "."},
    {.keys = "9 Paste", .display = "9.", .clipboard = "$$5"},
    {.keys = "Paste 5", .display = "5.", .clipboard = "7"},
    {.keys = "5 + Paste =", .display = "12.", .accumulator = 12, .clipboard = "7"},
    {.keys = "5 + Paste * 1 =", .display = "6.", .accumulator = 6, .clipboard = "7"},
    {.keys = "8 Neg = Copy 3 Paste",
     .display = "3.",
     .accumulator = -8,
     .copied = "-8." + std::string(14, ' ')},
    // Errors: a word until "&C" or "C&E"; the calculator stays usable.
    {.keys = "1 / 0 =", .display = "Error", .accumulator = kInf},
    {.keys = "1 / 0 = 5 + 2 = Neg BS Sqrt M+ MR Paste",
     .display = "Error",
     .accumulator = kInf,
     .clipboard = "7"},
    {.keys = "1 / 0 = C", .display = "0."},
    {.keys = "1 / 0 = C 2 + 3 =", .display = "5.", .accumulator = 5},
    {.keys = "1 / 0 = CE", .display = "0.", .accumulator = kInf},
    {.keys = "1 / 0 = CE 4 =", .display = "4.", .accumulator = 4},
    {.keys = "7 M+ C 1 / 0 = MC", .display = "Error", .accumulator = kInf},
    {.keys = "4 Neg Sqrt", .display = "Error"},
    {.keys = "10 Pow 400 =", .display = "Error", .accumulator = kInf},
    {.keys = "8 Neg Pow .5 =",
     .display = "Error",
     .accumulator = std::numeric_limits<double>::quiet_NaN()},
    {.keys = "99999999 * 99999999 =", .display = "Overflow", .accumulator = 9999999800000001.0},
    {.keys = "99999999999999 + 1 =", .display = "Overflow", .accumulator = 1e14},
    {.keys = "99999999999999 * 99999999999999 =",
     .display = "Overflow",
     .accumulator = 99999999999999.0 * 99999999999999.0,
     .tape = {{"----------", "= 99999999999999", "99999999999999*"}}},
    {.keys = "99999999999999 M+ MR", .display = "99999999999999.", .flag = "M"},
    // The display mends.
    {.keys = "19.99 =", .display = "19.99", .accumulator = 19.99},
    {.keys = "1234.56 +", .display = "1234.56", .accumulator = 1234.56},
    {.keys = "19.99 M+ 3", .display = "19.993", .flag = "M"},
    {.keys = "9999.9999999999 Sqrt", .display = "100."},
    // The accumulator keeps the sign of the product; what Calculator returns does not.
    {.keys = "5 Neg * 0 =", .display = "0.", .accumulator = -0.0},
    {.keys = "1 - .9 - .1 =", .display = "0.", .accumulator = 1 - 0.9 - 0.1},
    {.keys = ".1 + .2 =", .display = "0.3", .accumulator = 0.1 + 0.2},
    // Back-space edits a typed entry only.
    {.keys = "12.5 BS", .display = "12."},
    {.keys = "12.5 BS BS", .display = "1."},
    {.keys = "123 BS 4", .display = "124."},
    {.keys = "5 Neg BS", .display = "-0."},
    {.keys = "5 + 3 = BS", .display = "8.", .accumulator = 8},
    {.keys = "19.99 M+ BS", .display = "19.9", .flag = "M"},
};

// Same value and, for a zero, the same sign; NaN matches NaN.
bool SameReal(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return a == b && std::signbit(a) == std::signbit(b);
}

TEST(ButtonSequences, ShowAndComputeAsExpected) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(std::string("keys [") + row.keys + "] clipboard [" + row.clipboard + "]");
    EngineRun run;
    run.clipboard = row.clipboard;
    run.Press(row.keys);
    EXPECT_EQ(Shown(run.state), row.display);
    EXPECT_TRUE(SameReal(run.state.accumulator, row.accumulator))
        << run.state.accumulator << " != " << row.accumulator;
    EXPECT_EQ(run.state.memory_flag.view(), row.flag);
    if (row.copied) {
      EXPECT_EQ(run.clipboard, *row.copied);
    }
    if (kEdition16 && row.tape) {
      EXPECT_EQ(TapeLines(run.state), *row.tape);
    }
    if (!kEdition16) {
      EXPECT_TRUE(run.state.tape.lines.empty());
    }
  }
}

// The double a typed text stands for, read the way the C locale reads it.
double TypedValue(const std::string& text) {
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// A number as typed: up to 14 digits, at most 10 of them after the point.
std::string RandomOperand(std::mt19937_64& random) {
  std::uniform_int_distribution<int> length(1, 14);
  std::uniform_int_distribution<int> digit(0, 9);
  const int digits = length(random);
  std::uniform_int_distribution<int> point_at(std::max(0, digits - 10), digits);
  const int point = point_at(random);
  std::string text;
  for (int i = 0; i < digits; ++i) {
    if (i == point) text += '.';
    text += static_cast<char>('0' + digit(random));
  }
  if (point == digits) text += '.';
  return text;
}

// One operator between two typed numbers, against the same arithmetic on the
// doubles the texts stand for and the display rule worked out exactly: the
// display shows the result's exact value rounded half up to 14 digits, and
// the accumulator holds the result with nothing cut.
TEST(ButtonSequences, OneOperatorAgainstExactDisplay) {
  struct Operator {
    const char* key;
    double (*apply)(double, double);
  };
  const Operator operators[] = {
      {"+", [](double a, double b) { return a + b; }},
      {"-", [](double a, double b) { return a - b; }},
      {"*", [](double a, double b) { return a * b; }},
      {"/", [](double a, double b) { return a / b; }},
      {"Pow", [](double a, double b) { return std::pow(a, b); }},
  };
  std::mt19937_64 random(19);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(operators) - 1);
  std::bernoulli_distribution negative(0.3);
  for (int i = 0; i < 4000; ++i) {
    const std::string a_text = RandomOperand(random);
    std::string b_text = RandomOperand(random);
    const Operator& op = operators[pick(random)];
    if (std::string_view(op.key) == "Pow") b_text = b_text.substr(0, 3);  // small powers
    const bool a_negative = negative(random);
    double a = TypedValue(a_text);
    const double b = TypedValue(b_text);
    if (a_negative) a = -a;
    const std::string keys = a_text + (a_negative ? " Neg " : " ") + op.key + " " + b_text + " =";
    SCOPED_TRACE(keys);
    EngineRun run;
    run.Press(keys);
    const double r = op.apply(a, b);
    ASSERT_TRUE(SameReal(run.state.accumulator, r)) << run.state.accumulator << " != " << r;
    if (!(std::fabs(r) < 99999999999999.5)) {
      ASSERT_EQ(Shown(run.state), std::isfinite(r) ? kOverflowWord : kErrorWord);
      continue;
    }
    const std::string magnitude = ExactDisplay(std::fabs(r));
    ASSERT_EQ(Shown(run.state), (r < 0 && magnitude != "0." ? "-" : "") + magnitude);
  }
}

// A whole number divided by a power of two and multiplied back is the number
// again, wherever the quotient's last half falls against the 14 shown digits.
TEST(ButtonSequences, HiddenFractionSurvivesTheDisplay) {
  std::mt19937_64 random(18);
  std::uniform_int_distribution<std::int64_t> whole(1, 99'999'999'999'999);
  std::uniform_int_distribution<int> power(1, 6);
  for (int i = 0; i < 3000; ++i) {
    const std::int64_t n = whole(random);
    const int divisor = 1 << power(random);
    const std::string keys = std::to_string(n) + " / " + std::to_string(divisor) + " = * " +
                             std::to_string(divisor) + " =";
    SCOPED_TRACE(keys);
    EngineRun run;
    run.Press(keys);
    ASSERT_EQ(run.state.accumulator, static_cast<double>(n));
    ASSERT_EQ(Shown(run.state), std::to_string(n) + ".");
  }
}

// Every press but Copy and Paste leaves the clipboard alone, and Copy changes
// nothing else.
TEST(ButtonSequences, CopyTouchesOnlyTheClipboard) {
  EngineRun run;
  run.clipboard = "untouched";
  run.Press("1 2 . 5 Neg + 3 = M+ Sqrt C CE MR Pow 2 = / 0 = C");
  EXPECT_EQ(run.clipboard, "untouched");
  run.Press("7 . 2 5 Neg");
  const CalculatorState before = run.state;
  run.Press("Copy");
  EXPECT_EQ(run.clipboard, "-7.25" + std::string(12, ' '));
  EXPECT_EQ(run.state.display.view(), before.display.view());
  EXPECT_EQ(run.state.entry, before.entry);
  EXPECT_EQ(run.state.decimals, before.decimals);
  EXPECT_EQ(run.state.result_shown, before.result_shown);
}

// A failed paste changes neither the entry nor the pending operation.
TEST(ButtonSequences, FailedPasteKeepsTheCalculation) {
  EngineRun run;
  run.Press("5 + 25");
  run.clipboard = "12a";
  run.Press("Paste");
  EXPECT_EQ(Shown(run.state), "25.");
  EXPECT_TRUE(runtime::IsEmptyText(run.state.paste_text.view()));
  run.Press("0 =");
  EXPECT_EQ(Shown(run.state), "255.");
  EXPECT_EQ(run.state.accumulator, 255.0);
}

// Numbers no button has do nothing, in either edition.
TEST(ButtonSequences, UnknownControlsDoNothing) {
  const int own_top = kEdition16 ? 33 : 32;
  for (int control : {-1, 0, 1, 2, 3, 4, own_top + 1, 100, 254, 256, 32767}) {
    if (kEdition16 && control == 4) continue;  // the tape list, no button either
    SCOPED_TRACE(control);
    EngineRun run;
    run.Press("5 + 1.5");
    const CalculatorState before = run.state;
    run.PressControl(control);
    EXPECT_EQ(run.state.display.view(), before.display.view());
    EXPECT_EQ(run.state.entry, before.entry);
    EXPECT_EQ(run.state.decimals, before.decimals);
    EXPECT_EQ(run.state.accumulator, before.accumulator);
    EXPECT_EQ(run.state.pending_op, before.pending_op);
    EXPECT_EQ(run.state.result_shown, before.result_shown);
  }
}

// The popup's own button table against the numbers written out for the tests.
TEST(ButtonSequences, PopupTableMatchesTheWindow) {
  const std::pair<Button, const char*> pairs[] = {
      {Button::Clear, "C"},         {Button::Copy, "Copy"},     {Button::Power, "Pow"},
      {Button::MemoryAdd, "M+"},    {Button::MemorySub, "M-"},  {Button::MemoryClear, "MC"},
      {Button::MemoryRecall, "MR"}, {Button::ClearEntry, "CE"}, {Button::Paste, "Paste"},
      {Button::Sqrt, "Sqrt"},       {Button::Digit7, "7"},      {Button::Digit8, "8"},
      {Button::Digit9, "9"},        {Button::Add, "+"},         {Button::Digit4, "4"},
      {Button::Digit5, "5"},        {Button::Digit6, "6"},      {Button::Subtract, "-"},
      {Button::Digit1, "1"},        {Button::Digit2, "2"},      {Button::Digit3, "3"},
      {Button::Multiply, "*"},      {Button::Digit0, "0"},      {Button::Point, "."},
      {Button::Divide, "/"},        {Button::Exit, "Exit"},     {Button::Equals, "="},
      {Button::Negate, "Neg"},      {Button::BackSpace, "BS"},
  };
  for (const auto& [button, name] : pairs) {
    EXPECT_EQ(ControlOf(button), Control(name)) << name;
    EXPECT_EQ(ButtonAt(Control(name)), button) << name;
  }
}

}  // namespace
}  // namespace daykit::calculator::testkit
