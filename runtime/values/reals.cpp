#include "runtime/values/reals.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace daykit::runtime {
namespace {

// 10^0 .. 10^22: every one is exact as a double.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLastExact = 22;

}  // namespace

double INT(double x) {
  return std::trunc(x);
}

double SQRT(double x) {
  return std::sqrt(x);
}

double Power(double base, double exponent) {
  return std::pow(base, exponent);
}

double TenToThe(int exponent) {
  // Within the exact table, 10^-n as 1 / 10^n is the correctly rounded value.
  if (exponent >= 0 && exponent <= kLastExact) return kExactPowers[exponent];
  if (exponent < 0 && exponent >= -kLastExact) return 1.0 / kExactPowers[-exponent];
  // Beyond it pow may be one unit off (pow(10, 23) is); reading "1e<exponent>"
  // gives the correctly rounded power, 0 or infinity past the double range.
  if (exponent > 400) return std::numeric_limits<double>::infinity();
  if (exponent < -400) return 0.0;
  char text[8] = {'1', 'e'};
  const auto end = std::to_chars(text + 2, text + sizeof text, exponent).ptr;
  double value = 0.0;
  const auto [ptr, error] = std::from_chars(text, end, value);
  if (error == std::errc::result_out_of_range)
    return exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  return value;
}

bool Distinct(double a, double b) {
  return a != b;
}

}  // namespace daykit::runtime
