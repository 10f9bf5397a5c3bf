#include "programs/daykit/text/numbers.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace daykit::host {

std::optional<std::int64_t> ReadWhole(std::string_view text, std::int64_t low, std::int64_t high) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  // Accumulate as a negative number so that the int64 minimum fits; stop
  // once the value leaves any range a caller can ask for.
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 - (text[i] - '0');
    if (value < -(std::int64_t{1} << 40)) return std::nullopt;
  }
  if (!negative) value = -value;
  if (value < low || value > high) return std::nullopt;
  return value;
}

namespace {

// The end of the run of digits that starts at `at`.
std::size_t DigitsEnd(std::string_view text, std::size_t at) {
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at;
}

// Whether text[at..] is digits[.digits][(e|E)[+-]digits] to its end, one
// side of the point possibly empty (".5", "5.") but not both.
bool IsUnsignedDecimal(std::string_view text, std::size_t at) {
  std::size_t end = DigitsEnd(text, at);
  std::size_t digits = end - at;
  if (end < text.size() && text[end] == '.') {
    const std::size_t fraction = end + 1;
    end = DigitsEnd(text, fraction);
    digits += end - fraction;
  }
  if (digits == 0) return false;
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    std::size_t exponent = end + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    end = DigitsEnd(text, exponent);
    if (end == exponent) return false;
  }
  return end == text.size();
}

}  // namespace

bool SameWord(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t k = 0; k < text.size(); ++k) {
    if ((text[k] | 0x20) != word[k]) return false;
  }
  return true;
}

bool IsWholeText(std::string_view text) {
  const std::size_t at = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  return at < text.size() && DigitsEnd(text, at) == text.size();
}

RealReading ReadReal(std::string_view text, double& value) {
  const bool negative = !text.empty() && text[0] == '-';
  const std::size_t at = negative || (!text.empty() && text[0] == '+') ? 1 : 0;
  const std::string_view body = text.substr(at);
  if (SameWord(body, "inf") || SameWord(body, "infinity") || SameWord(body, "nan")) {
    const double magnitude = (body[0] | 0x20) == 'i' ? std::numeric_limits<double>::infinity()
                                                     : std::numeric_limits<double>::quiet_NaN();
    value = negative ? -magnitude : magnitude;
    return RealReading::kRead;
  }
  if (!IsUnsignedDecimal(text, at)) return RealReading::kNotDecimal;
  // from_chars reads exactly this grammar after the sign, rounding to
  // nearest whatever the locale, and reports both ends of the range alike.
  double read = 0.0;
  const auto [end, error] =
      std::from_chars(body.data(), body.data() + body.size(), read, std::chars_format::general);
  if (error == std::errc::result_out_of_range) return RealReading::kOutOfRange;
  if (error != std::errc{} || end != body.data() + body.size()) return RealReading::kNotDecimal;
  value = negative ? -read : read;
  return RealReading::kRead;
}

std::string FormatReal(double value) {
  if (value == 0.0) value = 0.0;  // drops the sign of a negative zero
  // The shortest digits that read back as `value`; their exponent decides
  // the notation, as %g does with 17 digits.
  char buffer[64];
  const auto scientific =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  const std::string_view text(buffer, static_cast<std::size_t>(scientific.ptr - buffer));
  const std::size_t e = text.find('e');
  if (e == std::string_view::npos) return std::string(text);  // inf, nan
  int exponent = 0;
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                  exponent);
  if (exponent < -4 || exponent >= 17) return std::string(text);
  const auto plain = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, plain.ptr);
}

}  // namespace daykit::host
