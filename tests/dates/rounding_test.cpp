#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <random>

#include "dates/dates.h"
#include "dates/decimal_multiple.h"
#include "runtime/values/pictures.h"
#include "testing/picture_oracles.h"

namespace daykit::dates {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The figures as written: value and unit are read as the decimals they
// print as, and halves of those go away from zero.
TEST(RoundOff, Examples) {
  struct Case {
    double value, unit, result;
  } cases[] = {
      {7, 5, 5},
      {7.5, 5, 10},
      {-7.5, 5, -10},
      {12.5, 1, 13},
      {-12.5, 1, -13},
      {7, -5, 5},
      {-7, -5, -5},
      {12.4, 1, 12},
      {0.57, 0.01, 0.57},
      {2.68, 0.05, 2.7},
      {0.3, 0.25, 0.25},
      {0.375, 0.25, 0.5},
      {10, 3, 9},
      {-10, 3, -9},
      // Halves of the decimals, whichever side of them the doubles fall.
      {2.675, 0.01, 2.68},
      {1.005, 0.01, 1.01},
      {0.285, 0.01, 0.29},
      {773.65, 0.1, 773.7},
      {921.65, 0.1, 921.7},
      {4.27, 0.02, 4.28},
      {1508.425, 0.05, 1508.45},
      // Multiples of the unit even where the double quotient rounds onto a half.
      {9007199254740992.0, 5, 9007199254740990.0},
      {4503599627370496.0, 2.5, 4503599627370495.0},
      {1e16, 3, 1e16},
      // The nearest double to the multiple, not the product of two doubles.
      {-4975652.31, 0.3, -4975652.4},
      {371710.60221588914, 1e-10, 371710.6022158891},
      // Past the largest double.
      {1.7976931348623157e308, 1e308, kInf},
      {-1.7976931348623157e308, 1e308, -kInf},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundOff(c.value, c.unit), c.result) << c.value << " " << c.unit;
  }
}

// The fast path (one quotient, a unit of up to four decimals) against the
// exact decimal path on the same arguments: the same double, sign included.
TEST(RoundOff, EveryPathGivesTheDefinedResult) {
  const double units[] = {0.01,  0.02, 0.05, 0.1,   0.25,   0.5, 1,   5,    10,  100,
                          1e-10, 0.3,  2.5,  0.001, 0.0001, 7,   3.7, 1e-3, 1e6, 0.125};
  std::mt19937_64 rng(19);
  std::uniform_real_distribution<double> amount(-1e6, 1e6);
  std::uniform_int_distribution<int> decimals(0, 4);
  std::uniform_real_distribution<double> exponent(-60, 70);
  for (int i = 0; i < 200000; ++i) {
    const double unit = units[i % std::size(units)];
    const double scale = std::pow(10.0, decimals(rng));
    double value = std::round(amount(rng) * scale) / scale;
    if (i % 3 == 1)
      value = std::round(amount(rng) / unit) * unit + unit / 2;  // a half, near enough
    if (i % 3 == 2) value = std::ldexp(amount(rng) / 1e6, static_cast<int>(exponent(rng)));
    const double fast = RoundOff(value, unit);
    const double exact = RoundOffExactly(value, unit);
    ASSERT_EQ(fast, exact) << value << " " << unit;
    ASSERT_EQ(std::signbit(fast), std::signbit(exact)) << value << " " << unit;
  }
}

TEST(RoundOff, ZeroUnitGivesZero) {
  for (double v : {0.0, 1.0, -5.5, 1e300, kInf, kNaN}) {
    EXPECT_EQ(RoundOff(v, 0.0), 0.0);
    EXPECT_EQ(RoundOff(v, -0.0), 0.0);
  }
}

// Halves go away from zero and the value just below a half goes toward it:
// 0.49999999999999994 rounds to 0, not to 1.
TEST(RoundOff, HalfWayBoundaries) {
  for (double unit : {1.0, 5.0, 0.25, 2.0, 0.5}) {
    for (int k = -1000; k <= 1000; ++k) {
      const double half = (k + 0.5) * unit;  // exact for these units
      const double away = (k >= 0 ? k + 1 : k) * unit;
      const double toward = (k >= 0 ? k : k + 1) * unit;
      ASSERT_EQ(RoundOff(half, unit), away == 0 ? 0.0 : away) << half << " " << unit;
      const double inside = std::nextafter(half, k >= 0 ? -kInf : kInf);
      ASSERT_EQ(RoundOff(inside, unit), toward == 0 ? 0.0 : toward) << inside << " " << unit;
    }
  }
  EXPECT_EQ(RoundOff(0.49999999999999994, 1), 0.0);
  EXPECT_EQ(RoundOff(-0.49999999999999994, 1), 0.0);
}

// The memory test's boundary: zero below half of 1e-10, not from there on.
TEST(RoundOff, TenToTheMinusTenBoundary) {
  const double half = 0.5e-10;
  const double below = std::nextafter(half, 0.0);
  EXPECT_EQ(RoundOff(below, 1e-10), 0.0);
  EXPECT_EQ(RoundOff(-below, 1e-10), 0.0);
  EXPECT_EQ(RoundOff(half, 1e-10), 1e-10);
  EXPECT_EQ(RoundOff(-half, 1e-10), -1e-10);
  std::mt19937_64 rng(9);
  std::uniform_real_distribution<double> small(0.0, below);
  std::uniform_real_distribution<double> large(half, 1e-6);
  for (int i = 0; i < 100000; ++i) {
    ASSERT_EQ(RoundOff(small(rng), 1e-10), 0.0);
    const double x = large(rng);
    ASSERT_NE(RoundOff(x, 1e-10), 0.0) << x;
    ASSERT_NE(RoundOff(-x, 1e-10), 0.0) << x;
  }
}

// Where the unit is 1/n the result is the double nearest the multiple, so a
// rounded amount compares equal to the literal: every k/n for n = 100, 20, 4.
TEST(RoundOff, MultiplesOfUnitFractionsAreTheNearestDouble) {
  struct Unit {
    double unit;
    int n;
  } units[] = {{0.01, 100}, {0.05, 20}, {0.25, 4}, {0.1, 10}, {0.001, 1000}};
  for (const Unit& u : units) {
    for (int k = -200000; k <= 200000; ++k) {
      const double nearest = static_cast<double>(k) / u.n;
      ASSERT_EQ(RoundOff(nearest, u.unit), k == 0 ? 0.0 : nearest) << k << "/" << u.n;
    }
  }
}

TEST(RoundOff, WholeAndUnusualQuotients) {
  // A whole value is a multiple of 1 as it is, however large (INT(q + 0.5)
  // would give 4503599627370498 for the odd value here).
  EXPECT_EQ(RoundOff(4503599627370497.0, 1), 4503599627370497.0);
  EXPECT_EQ(RoundOff(-4503599627370497.0, 1), -4503599627370497.0);
  EXPECT_EQ(RoundOff(1e300, 0.01), 1e300);
  EXPECT_EQ(RoundOff(4503599627370495.5, 1), 4503599627370496.0);
  // Non-finite arguments: defined results, never a trap.
  EXPECT_TRUE(std::isnan(RoundOff(kNaN, 1)));
  EXPECT_EQ(RoundOff(kInf, 1), kInf);
  EXPECT_EQ(RoundOff(-kInf, 0.01), -kInf);
  EXPECT_EQ(RoundOff(1, kNaN), 1.0);  // a NaN quotient: the value itself
  EXPECT_EQ(RoundOff(5, kInf), 0.0);
  EXPECT_EQ(RoundOff(1e-300, 1e300), 0.0);
}

TEST(RoundOff, ZeroIsPositive) {
  for (double v : {-0.0, -0.3, -0.49999999999999994, 0.2, -1e-12}) {
    for (double unit : {1.0, -1.0, 5.0, kInf}) {
      const double r = RoundOff(v, unit);
      EXPECT_EQ(r, 0.0) << v << " " << unit;
      EXPECT_FALSE(std::signbit(r)) << v << " " << unit;
    }
  }
}

// Against long-double arithmetic where the quotient is exact in it: the
// nearest multiple, halves away from zero.
TEST(RoundOff, RandomAgainstWiderArithmetic) {
  std::mt19937_64 rng(13);
  std::uniform_int_distribution<int> value(-10'000'000, 10'000'000);
  for (double unit : {1.0, 5.0, 3.0, 7.0, 2.0, 0.5}) {
    for (int i = 0; i < 20000; ++i) {
      const double v = value(rng) / 8.0;
      const long double q = static_cast<long double>(v) / unit;
      const long double r = std::round(q);  // exact: q has few significant bits
      const double expected = static_cast<double>(r * unit);
      ASSERT_EQ(RoundOff(v, unit), expected == 0 ? 0.0 : expected) << v << " " << unit;
    }
  }
}

TEST(ConvHours, Examples) {
  struct Case {
    std::int32_t hhmm, result;
  } cases[] = {{1030, 1050}, {845, 875},   {1010, 1017}, {1700, 1700},
               {5, 8},       {2359, 2398}, {0, 0},       {9959, 9998}};
  for (const Case& c : cases) EXPECT_EQ(ConvHours(c.hhmm), c.result) << c.hhmm;
}

// Every HHMM of 0 to 9999 with minutes 00 to 59: hours * 100 plus the minutes
// in hundredths, rounded (5m/3 never ends in a half), in exact integers.
TEST(ConvHours, EveryValidTime) {
  for (std::int32_t h = 0; h <= 99; ++h) {
    for (std::int32_t m = 0; m <= 59; ++m) {
      const std::int32_t hundredths = (10 * m + 3) / 6;  // floor(5m/3 + 1/2)
      ASSERT_EQ(ConvHours(h * 100 + m), h * 100 + hundredths) << h << ":" << m;
    }
  }
}

// The definition through the number pictures, as the run-time services give
// it: the minutes written "n04", read, scaled and written "n02" into place.
std::int32_t ThroughPictures(std::int32_t hhmm) {
  runtime::FixedText<4> t = runtime::FormatN04(hhmm);
  if (t.chars[2] != '0' || t.chars[3] != '0') {
    const double minutes = runtime::TextToReal(std::string_view(t.chars + 2, 2));
    const runtime::FixedText<2> m = runtime::FormatN02(minutes / 60 * 100);
    t.chars[2] = m.chars[0];
    t.chars[3] = m.chars[1];
  }
  return static_cast<std::int32_t>(runtime::TextToWhole(t.view()));
}

TEST(ConvHours, EveryValidTimeAgreesWithThePictures) {
  for (std::int32_t hhmm = 0; hhmm <= 9999; ++hhmm) {
    if (hhmm % 100 > 59) continue;
    ASSERT_EQ(ConvHours(hhmm), ThroughPictures(hhmm)) << hhmm;
  }
}

// Outside the domain: the same rule, hours * 100 plus the last two digits (with
// the sign) as hundredths, wrapped to 32 bits.
TEST(ConvHours, OutsideTheDomain) {
  struct Case {
    std::int32_t hhmm, result;
  } cases[] = {
      {1075, 1125},
      {99, 165},
      {9999, 10065},
      {10000, 10000},
      {12345, 12375},
      {-930, -950},
      {-5, -8},
      {-1075, -1125},
      {INT32_MAX, -2147483618},  // 2147483600 + 78, past INT32_MAX, wrapped
      {INT32_MIN, 2147483616},   // -2147483600 - 80, wrapped
  };
  for (const Case& c : cases) EXPECT_EQ(ConvHours(c.hhmm), c.result) << c.hhmm;
}

}  // namespace
}  // namespace daykit::dates
