// The entry register: the display built from it, and computed values brought
// back into it, checked against an independent 14-digit rounding.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "calculator/entry.h"
#include "calculator/value_text.h"
#include "tests/calculator/engine_driver.h"
#include "tests/calculator/exact_display.h"

namespace daykit::calculator::testkit {
namespace {

TEST(EntryRegister, BuildsTheDisplayFromTheRegister) {
  struct Case {
    double entry;
    int decimals;
    int negative;
    const char* display;
  };
  const Case cases[] = {
      {250, 2, 0, "2.50"},
      {5, 2, 0, "0.05"},
      {0, -1, 0, "0."},
      {0, 1, 0, "0.0"},
      {7, 0, 1, "-7."},
      {12345678901234, -1, 1, "-12345678901234."},
      {1, 10, 1, "-0.0000000001"},
      // A fraction kept behind the last digit rounds it.
      {6666666666666.667, 13, 0, "0.6666666666667"},
      {12.4999, 1, 0, "1.2"},
  };
  for (const Case& c : cases) {
    CalculatorState s;
    s.entry = c.entry;
    s.decimals = static_cast<std::int16_t>(c.decimals);
    s.negative = static_cast<std::int16_t>(c.negative);
    BuildDisplay(s);
    EXPECT_EQ(Shown(s), c.display) << c.entry << " " << c.decimals;
  }
}

TEST(EntryRegister, TypingShowsEachStep) {
  EngineRun run;
  std::vector<std::string> shown;
  for (int control : Controls("1 2 . 5 0")) {
    run.PressControl(control);
    shown.push_back(Shown(run.state));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"1.", "12.", "12.", "12.5", "12.50"}));
  EXPECT_EQ(run.state.entry, 1250);
  EXPECT_EQ(run.state.decimals, 2);
  EXPECT_EQ(run.state.result_shown, 0);
}

TEST(EntryRegister, NormalisesWorkedValues) {
  struct Case {
    double value;
    double entry;
    int decimals;
    int negative;
    const char* display;
  };
  const Case cases[] = {
      {0.0, 0, 0, 0, "0."},     {-0.0, 0, 0, 0, "0."},
      {-2.5, 25, 1, 1, "-2.5"}, {1024, 1024, 0, 0, "1024."},
      {8, 8, 0, 0, "8."},       {99999999999999, 99999999999999, 0, 0, "99999999999999."},
      {-1e-20, 0, 0, 0, "0."},  {1.2e-13, 1.2e-13 * 1e13, 13, 0, "0.0000000000001"},
  };
  for (const Case& c : cases) {
    CalculatorState s;
    s.entry = c.value;
    Normalise(s);
    EXPECT_EQ(s.entry, c.entry) << c.value;
    EXPECT_FALSE(std::signbit(s.entry)) << c.value;
    EXPECT_EQ(s.decimals, c.decimals) << c.value;
    EXPECT_EQ(s.negative, c.negative) << c.value;
    BuildDisplay(s);
    EXPECT_EQ(Shown(s), c.display) << c.value;
  }
}

TEST(EntryRegister, ValuesWithoutANumberFormShowAWord) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double value;
    std::string_view word;
  };
  const Case cases[] = {
      {nan, kErrorWord},      {inf, kErrorWord},
      {-inf, kErrorWord},     {1e14, kOverflowWord},
      {-1e14, kOverflowWord}, {99999999999999.5, kOverflowWord},
      {1e300, kOverflowWord}, {-std::numeric_limits<double>::max(), kOverflowWord}};
  for (const Case& c : cases) {
    CalculatorState s;
    s.entry = c.value;
    Normalise(s);
    BuildDisplay(s);
    EXPECT_EQ(Shown(s), c.word) << c.value;
    EXPECT_EQ(s.error_shown, 1);
    EXPECT_EQ(s.entry, 0.0);
    EXPECT_FALSE(ShowsAsNumber(c.value));
  }
  EXPECT_TRUE(ShowsAsNumber(99999999999999.49));
}

int DigitCount(const std::string& text) {
  int count = 0;
  for (char c : text) count += c >= '0' && c <= '9';
  return count;
}

// Over values of every size the calculator can show, and over values that fall
// on a half at the last shown digit: the display is the value's exact decimal
// expansion rounded half up to 14 digits, without trailing zeros; Normalise's own text and the one
// BuildDisplay rebuilds agree; the register still stands for the value to
// within half a unit of the last digit shown.
TEST(EntryRegister, NormaliseShowsFourteenDigitsRoundedHalfUp) {
  std::mt19937_64 random(20240105);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-16, 13);
  std::vector<double> values = {9.9999999999999995,
                                0.99999999999999995,
                                99.99999999999995,
                                std::sqrt(9999.9999999999),
                                0.1 + 0.2,
                                2.0 / 3.0,
                                19.99,
                                1234.56,
                                99999999999999.4};
  for (int i = 0; i < 20000; ++i) {
    double v = mantissa(random) * std::pow(10.0, exponent(random));
    if (i % 3 == 0) v = std::round(v * 1e4) / 1e4;  // short decimals, binary noise behind
    values.push_back(i % 2 ? -v : v);
  }
  // Odd whole numbers halved up to four times: the last half falls beyond the
  // 14th digit (a tie) or on it.
  std::uniform_int_distribution<std::int64_t> odd(10'000'000'000'000, 99'999'999'999'999);
  for (int i = 0; i < 4000; ++i) {
    const double v = std::ldexp(static_cast<double>(odd(random) | 1), -(1 + i % 4));
    values.push_back(i % 2 ? -v : v);
  }
  for (double v : values) {
    CalculatorState s;
    s.entry = v;
    Normalise(s);
    const std::string stripped(runtime::Clip(s.display.view()));
    BuildDisplay(s);
    const std::string shown = Shown(s);
    SCOPED_TRACE(::testing::Message() << std::hexfloat << v << " [" << shown << "]");
    ASSERT_EQ(s.error_shown, 0);
    const double magnitude = std::fabs(v);
    const std::string expected = ExactDisplay(magnitude);
    EXPECT_EQ(stripped, expected);
    EXPECT_EQ(shown, (s.negative ? "-" : "") + stripped);
    EXPECT_EQ(s.negative == 1, v < 0 && expected != "0.");
    // Exactly one point, then no trailing zero.
    ASSERT_EQ(stripped.find('.'), stripped.rfind('.'));
    ASSERT_NE(stripped.find('.'), std::string::npos);
    EXPECT_NE(stripped.back(), '0');
    EXPECT_LE(DigitCount(stripped), 14);
    EXPECT_EQ(s.decimals, static_cast<int>(stripped.size() - stripped.find('.') - 1));
    // The register stands for the value, not for the digits shown.
    CalculatorState back = s;
    EntryToValue(back);
    const double unit = std::pow(10.0, -s.decimals);
    EXPECT_LE(std::fabs(back.entry - v), 0.5 * unit + magnitude * 1e-15);
  }
}

}  // namespace
}  // namespace daykit::calculator::testkit
