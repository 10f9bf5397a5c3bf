// Real operations on IEEE 754 doubles. None of them traps: NaN and infinities
// pass through as IEEE arithmetic gives them.
#pragma once

namespace daykit::runtime {

double INT(double x);   // fraction dropped toward zero, stays real
double SQRT(double x);  // NaN for a negative x
double Power(double base, double exponent);
double TenToThe(int exponent);      // 10^exponent, correctly rounded (exact to 10^22)
bool Distinct(double a, double b);  // a != b: -0.0 equals 0.0, NaN is distinct

}  // namespace daykit::runtime
