/*
 * Pins the real-number helpers to exact results, without a tolerance, so that an error in the last
 * bit fails; NaN results go through std::isnan because NaN equals nothing.
 */
#include "runtime/values/reals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace daykit::runtime {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(Reals, IntDropsTheFractionTowardZero) {
  EXPECT_EQ(INT(2.7), 2.0);
  EXPECT_EQ(INT(-2.7), -2.0);
  // The largest double below 0.5: adding 0.5 to it rounds up to 1.0, so truncating after such a
  // sum would give 1.
  EXPECT_EQ(INT(0.49999999999999994), 0.0);
  EXPECT_EQ(INT(4503599627370497.0), 4503599627370497.0);
  EXPECT_TRUE(std::isnan(INT(kNaN)));
}

// The range runs past both ends of double, so zero and infinity are covered too.
TEST(Reals, TenToTheIsTheCorrectlyRoundedPower) {
  // The C library reads "1e<k>" correctly rounded: an independent reference.
  for (int k = -330; k <= 310; ++k) {
    char text[16];
    std::snprintf(text, sizeof text, "1e%d", k);
    ASSERT_EQ(TenToThe(k), std::strtod(text, nullptr)) << k;
  }
}

TEST(Reals, DistinctIsIeeeInequality) {
  EXPECT_FALSE(Distinct(0.0, -0.0));
  EXPECT_TRUE(Distinct(kNaN, kNaN));
  EXPECT_TRUE(Distinct(kNaN, 0.0));
  EXPECT_FALSE(Distinct(1.5, 1.5));
  EXPECT_TRUE(Distinct(1e-300, 0.0));
}

TEST(Reals, SqrtAndPower) {
  EXPECT_EQ(SQRT(9.0), 3.0);
  EXPECT_TRUE(std::isnan(SQRT(-1.0)));
  EXPECT_EQ(Power(2.0, 10.0), 1024.0);
  EXPECT_TRUE(std::isnan(Power(-8.0, 1.0 / 3)));
}

}  // namespace
}  // namespace daykit::runtime
