/*
 * Holds the number pictures, the plain number texts and their readers to exact results. Table
 * cases go through a formatter and S and must match to the character, padding blanks included; a
 * value that a picture cannot hold has to fill its whole width with asterisks. Random sweeps then
 * compare against printf or read a text back, with fixed seeds so that a failing value comes up
 * again on the next run.
 */
#include "runtime/values/pictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "testing/picture_oracles.h"

namespace daykit::runtime {
namespace {

// W is deduced from the argument, so one helper serves pictures of every width, and the
// std::string gives EXPECT_EQ something to compare and print.
template <std::size_t W>
std::string S(const FixedText<W>& t) {
  return std::string(t.view());
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Four digits leave no place for a sign, so -1 overflows just as 10000 does. INT64_MIN is there
// because its negation does not fit in 64 bits.
TEST(Pictures, N04) {
  struct Case {
    std::int64_t value;
    const char* text;
  } cases[] = {{930, "0930"},   {0, "0000"},  {5, "0005"},    {9999, "9999"},
               {10000, "****"}, {-1, "****"}, {-930, "****"}, {INT64_MIN, "****"}};
  for (const Case& c : cases) EXPECT_EQ(S(FormatN04(c.value)), c.text) << c.value;
  // A leading zero does not switch to octal, in which "0950" would not even be a number.
  EXPECT_EQ(TextToWhole("0950"), 950);
  // Every value of the picture reads back as itself.
  for (int v = 0; v <= 9999; ++v) ASSERT_EQ(TextToWhole(FormatN04(v).view()), v);
}

// Rounding comes before the range check: 99.49 becomes 99 and fits, 99.5 becomes 100 and
// overflows. Halves go away from zero, so -0.5 becomes -1 and is refused, while -0.4 becomes zero
// and shows no sign.
TEST(Pictures, N02RoundsToTheNearestWhole) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {{16.67, "17"}, {5, "05"},    {0, "00"},      {-0.0, "00"},
               {0.49, "00"},  {0.5, "01"},  {98.333, "98"}, {99.49, "99"},
               {99.5, "**"},  {100, "**"},  {-0.5, "**"},   {-0.4, "00"},
               {-3, "**"},    {kNaN, "**"}, {kInf, "**"},   {-kInf, "**"}};
  for (const Case& c : cases) EXPECT_EQ(S(FormatN02(c.value)), c.text) << c.value;
}

TEST(Pictures, N2LeadingBlank) {
  struct Case {
    std::int64_t value;
    const char* text;
  } cases[] = {{5, " 5"}, {0, " 0"}, {15, "15"}, {99, "99"}, {100, "**"}, {-5, "**"}};
  for (const Case& c : cases) EXPECT_EQ(S(FormatN2(c.value)), c.text) << c.value;
}

// Fourteen digits, the point and fifteen decimals fill the 30 places, so 1e14 with its fifteen
// digits overflows. Unlike N02, a negative value is refused even if it would round to zero
// (-1e-20); only -0.0 passes.
TEST(Pictures, N30_15) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {8, "             8.000000000000000"},
      {2.5, "             2.500000000000000"},
      {0.5, "             0.500000000000000"},
      {0, "             0.000000000000000"},
      {-0.0, "             0.000000000000000"},
      {1.0 / 3, "             0.333333333333333"},
      {2.0 / 3, "             0.666666666666667"},
      {99999999999999.0, "99999999999999.000000000000000"},
      {1e14, "******************************"},
      {-1e-20, "******************************"},
      {-2.5, "******************************"},
      {kNaN, "******************************"},
      {kInf, "******************************"},
  };
  for (const Case& c : cases) EXPECT_EQ(S(FormatN30_15(c.value)), c.text) << c.value;
}

// Against the C library's own correctly rounded "%30.15f" over random values.
TEST(Pictures, N30_15AgreesWithPrintf) {
  std::mt19937_64 rng(1);
  std::uniform_real_distribution<double> exponent(-20, 14);
  for (int i = 0; i < 20000; ++i) {
    // The factor keeps values below 9.9e13, inside the picture; past fourteen whole digits printf
    // would widen its text where the picture gives asterisks.
    const double v = std::pow(10.0, exponent(rng)) * 0.99;
    char expected[64];
    std::snprintf(expected, sizeof expected, "%30.15f", v);
    ASSERT_EQ(S(FormatN30_15(v)), expected) << v;
  }
}

// 2.5 gives 3, where printf's "%.0f" would round to the even 2. 99999999999999.5 is below 1e14 but
// rounds up to fifteen digits, so it overflows.
TEST(Pictures, P14) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0, "             0"},
      {-0.0, "             0"},
      {1024, "          1024"},
      {0.4, "             0"},
      {2.5, "             3"},
      {6666666666666.67, " 6666666666667"},
      {99999999999999.0, "99999999999999"},
      {99999999999999.5, "**************"},
      {1e14, "**************"},
      {-1, "**************"},
      {kNaN, "**************"},
      {kInf, "**************"},
  };
  for (const Case& c : cases) EXPECT_EQ(S(FormatP14(c.value)), c.text) << c.value;
}

TEST(Pictures, PlainTexts) {
  EXPECT_EQ(WholeText(0), "0");
  EXPECT_EQ(WholeText(-7), "-7");
  EXPECT_EQ(WholeText(INT64_MIN), "-9223372036854775808");
  EXPECT_EQ(RealText(2.5), "2.5");
  EXPECT_EQ(RealText(1024), "1024");
  EXPECT_EQ(RealText(-0.1), "-0.1");
  EXPECT_EQ(RealText(1e21), "1000000000000000000000");
  EXPECT_EQ(RealText(kNaN), "nan");
  EXPECT_EQ(RealText(-kInf), "-inf");
  // Shortest digits that read back exactly.
  std::mt19937_64 rng(3);
  std::uniform_real_distribution<double> any(-1e6, 1e6);
  for (int i = 0; i < 10000; ++i) {
    const double v = any(rng);
    // The comparison is exact, and a text that ParseReal refuses fails it too, since an empty
    // optional equals no number.
    ASSERT_EQ(ParseReal(RealText(v)), v);
  }
}

// Blank text counts as zero, but malformed text gives no value. Too small a number becomes 0.0 and
// too large a one is refused. "inf", "nan" and hexadecimal are refused although strtod would take
// them.
TEST(Pictures, ParseReal) {
  struct Case {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"", 0.0},
      {"   ", 0.0},
      {"12.5", 12.5},
      {"  12.5  ", 12.5},
      {"-3", -3.0},
      {"+3", 3.0},
      {".5", 0.5},
      {"5.", 5.0},
      {"1e3", 1000.0},
      {"2.5E-1", 0.25},
      {"1e-400", 0.0},
      {"0950", 950.0},
      {"1e400", std::nullopt},
      {"abc", std::nullopt},
      {"1.2.3", std::nullopt},
      {"12a", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {".", std::nullopt},
      {"-", std::nullopt},
      {"1 2", std::nullopt},
      {"1e", std::nullopt},
      {"0x10", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseReal(c.text), c.value) << '"' << c.text << '"';
  // Here the refusal turns into 0.0, so a caller of TextToReal cannot tell "abc" from "0".
  EXPECT_EQ(TextToReal("abc"), 0.0);
  EXPECT_EQ(TextToReal(" 7.25 "), 7.25);
}

// The text has to be a whole number from end to end: "12.5" gives 0, not 12. One past INT64_MAX
// also gives 0 instead of being clamped.
TEST(Pictures, TextToWhole) {
  struct Case {
    const char* text;
    std::int64_t value;
  } cases[] = {
      {"0950", 950},
      {" 42 ", 42},
      {"-7", -7},
      {"+7", 7},
      {"", 0},
      {"  ", 0},
      {"12.5", 0},
      {"x", 0},
      {"-", 0},
      {"1 2", 0},
      {"9223372036854775807", INT64_MAX},
      {"-9223372036854775808", INT64_MIN},
      {"9223372036854775808", 0},
      {"99999999999999999999999", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(TextToWhole(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace daykit::runtime
