// A real as the calculator shows it: at most 14 digit characters (a leading 0
// before the point counted), as many decimals as they allow, rounded on the
// value's exact decimal expansion with halves away from zero (as the pictures
// and RoundOff round), without trailing zeros; or a word when the value has no
// such form. No step depends on the host's locale.
#pragma once

#include <string>
#include <string_view>

namespace daykit::calculator {

// Shown for a result that is not finite (division by zero, the square root of a
// negative number, a power without a real value).
inline constexpr std::string_view kErrorWord = "Error";
// Shown for a finite result that needs more than 14 whole digits.
inline constexpr std::string_view kOverflowWord = "Overflow";

// True when a value has the calculator's number form: finite and below 10^14
// once rounded to a whole number. Everything else is shown as a word.
bool ShowsAsNumber(double value);

struct ValueText {
  bool is_number = false;  // false: text is kErrorWord or kOverflowWord
  bool is_zero = false;    // every digit shown is 0
  std::string text;        // of the magnitude, always with a point: "19.99", "100.", "0.5"
  int decimals = 0;        // digits after the point
  int digits = 0;          // digit characters, a leading 0 included
};

// The display form of |value|.
ValueText MagnitudeText(double value);

// True when the value shows as a number whose every digit is 0 ([0.], [-0.]).
bool ShowsAsZero(double value);

// The signed display form for the tape: no point after a whole number, "-" in
// front of a negative number that does not show as zero, or the word.
std::string TapeNumber(double value);

}  // namespace daykit::calculator
