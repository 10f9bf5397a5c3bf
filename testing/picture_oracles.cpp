/*
 * Turns numbers into fixed-width or plain decimal text, and text back into numbers. The
 * zero-padded pictures hand width and fill to shared templates; the 30-wide one and RealText use
 * std::to_chars, which ignores the locale and writes no terminator, so lengths come from its end
 * pointer. Both readers give 0 for unusable text, which a caller cannot tell from a real zero.
 */
#include "testing/picture_oracles.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "runtime/values/picture_digits.h"

namespace daykit::runtime {

FixedText<4> FormatN04(std::int64_t value) {
  return WholePicture<4>(value, '0');
}

FixedText<2> FormatN02(double value) {
  return RoundedPicture<2>(value, '0');
}

FixedText<30> FormatN30_15(double value) {
  if (!(value >= 0.0) || !std::isfinite(value)) return Stars<30>();
  if (value == 0.0) value = 0.0;  // -0.0 writes as 0
  char buffer[64];
  // 1e14 and more need 15 whole digits and never fit; checking first keeps the
  // buffer small.
  if (value >= 1e14) return Stars<30>();
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 15);
  const std::size_t length = static_cast<std::size_t>(end - buffer);
  if (error != std::errc() || length > 30) return Stars<30>();  // rounded up to 1e14
  FixedText<30> out;
  // The widest fit is 14 whole digits, the point and 15 decimals: exactly 30, leaving no blanks.
  const std::size_t lead = 30 - length;
  for (std::size_t i = 0; i < lead; ++i) out.chars[i] = ' ';
  for (std::size_t i = 0; i < length; ++i) out.chars[lead + i] = buffer[i];
  return out;
}

std::string RealText(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char buffer[400];  // the longest fixed form of a double is about 330 characters
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (error != std::errc()) return "nan";
  return std::string(buffer, end);
}

double TextToReal(std::string_view text) {
  return ParseReal(text).value_or(0.0);
}

std::int64_t TextToWhole(std::string_view text) {
  const std::string_view t = TrimBlanks(text);
  std::size_t i = 0;
  const bool negative = i < t.size() && t[i] == '-';
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  if (i == t.size()) return 0;
  std::uint64_t magnitude = 0;
  constexpr std::uint64_t kLimit = std::numeric_limits<std::int64_t>::max();
  for (; i < t.size(); ++i) {
    if (!IsDigit(t[i])) return 0;
    const std::uint64_t digit = static_cast<std::uint64_t>(t[i] - '0');
    // Tested before multiplying, so magnitude never wraps. A minus sign raises the limit by one:
    // after 922337203685477580, a last digit 8 is refused for a positive number but accepted for a
    // negative one.
    if (magnitude > (kLimit + negative - digit) / 10) return 0;  // outside int64_t
    magnitude = magnitude * 10 + digit;
  }
  // Negated while unsigned, since the magnitude of the lowest int64_t does not fit the signed
  // type.
  if (negative) return static_cast<std::int64_t>(0 - magnitude);
  return static_cast<std::int64_t>(magnitude);
}

}  // namespace daykit::runtime
