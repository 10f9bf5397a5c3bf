// The exact rounding behind RoundOff: both arguments read as the shortest
// decimal texts that convert back to them, the multiple computed in decimal.
#pragma once

namespace daykit::dates {

// RoundOff by its definition, on every argument: the double nearest to the
// multiple of the unit's decimal nearest to the value's decimal, halves away
// from zero; +0.0 for a zero multiple, +-infinity beyond the doubles. 0.0 for
// a zero or infinite unit; a NaN or infinite value, or a NaN unit, gives the
// value back.
double RoundOffExactly(double value, double unit) noexcept;

}  // namespace daykit::dates
