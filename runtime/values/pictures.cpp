/*
 * Turns numbers into right-aligned pictures or plain digits, and reads decimal text back into a
 * double. The picture functions just choose width and fill; rounding, range checks and stars come
 * from the shared digit templates. Reading takes two steps: a scan that settles whether the form
 * is right, then from_chars for the value.
 */
#include "runtime/values/pictures.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "runtime/values/picture_digits.h"

namespace daykit::runtime {

FixedText<2> FormatN2(std::int64_t value) {
  return WholePicture<2>(value, ' ');
}

FixedText<14> FormatP14(double value) {
  return RoundedPicture<14>(value, ' ');
}

std::optional<double> ParseReal(std::string_view text) {
  const std::string_view t = TrimBlanks(text);
  if (t.empty()) return 0.0;
  // Check the form by hand: from_chars alone would also take "inf" and "nan".
  std::size_t i = 0;
  const bool negative = t[i] == '-';
  if (t[i] == '+' || t[i] == '-') ++i;
  // from_chars takes no leading "+", so the conversion starts after the sign, which the last line
  // puts back.
  const std::size_t number = i;
  std::size_t digits = 0;
  bool point = false;
  for (; i < t.size(); ++i) {
    if (IsDigit(t[i])) {
      ++digits;
    } else if (t[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  // "5." and ".5" pass; "." or a sign alone does not.
  if (digits == 0) return std::nullopt;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t exponent_digits = 0;
    while (i < t.size() && IsDigit(t[i])) ++i, ++exponent_digits;
    if (exponent_digits == 0) return std::nullopt;
  }
  if (i != t.size()) return std::nullopt;
  double value = 0.0;
  const auto [end, error] = std::from_chars(t.data() + number, t.data() + t.size(), value);
  if (end != t.data() + t.size()) return std::nullopt;
  if (error == std::errc::result_out_of_range) {
    // Too small for a double reads as zero; too large is not a number.
    const std::size_t e = t.find_first_of("eE");
    const bool negative_exponent =
        e != std::string_view::npos && e + 1 < t.size() && t[e + 1] == '-';
    const std::string_view whole = t.substr(number, t.find_first_of(".eE", number) - number);
    const bool zero_whole = whole.find_first_not_of('0') == std::string_view::npos;
    // from_chars reports too large and too small with the same error, so the text decides:
    // "1e-400" has a negative exponent and gives 0, "1e400" gives nullopt.
    const bool tiny = negative_exponent || (e == std::string_view::npos && zero_whole);
    if (!tiny) return std::nullopt;
    value = 0.0;
  } else if (error != std::errc()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

std::string WholeText(std::int64_t value) {
  // Magnitude in unsigned arithmetic, so INT64_MIN has one too.
  std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  // The longest result, INT64_MIN, takes 19 digits and a sign, 20 characters.
  char buffer[24];
  std::size_t i = sizeof buffer;
  do {
    buffer[--i] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) buffer[--i] = '-';
  return std::string(buffer + i, sizeof buffer - i);
}

}  // namespace daykit::runtime
