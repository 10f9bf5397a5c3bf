#include "runtime/values/pictures.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace daykit::runtime {
namespace {

template <std::size_t Width>
FixedText<Width> Stars() {
  FixedText<Width> out;
  for (char& c : out.chars) c = '*';
  return out;
}

// value right-aligned in Width characters; the places before its first digit
// hold fill. Requires 0 <= value < 10^Width.
template <std::size_t Width>
FixedText<Width> Digits(std::uint64_t value, char fill) {
  FixedText<Width> out;
  std::size_t i = Width;
  do {
    out.chars[--i] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0 && i > 0);
  while (i > 0) out.chars[--i] = fill;
  return out;
}

// std::round, but NaN reads as -1 so that it falls outside every picture.
double RoundedOrNegative(double value) {
  return std::isnan(value) ? -1.0 : std::round(value);
}

std::string_view TrimBlanks(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size() && text[begin] == ' ') ++begin;
  std::size_t end = text.size();
  while (end > begin && text[end - 1] == ' ') --end;
  return text.substr(begin, end - begin);
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

FixedText<4> FormatN04(std::int64_t value) {
  if (value < 0 || value > 9999) return Stars<4>();
  return Digits<4>(static_cast<std::uint64_t>(value), '0');
}

FixedText<2> FormatN02(double value) {
  const double r = RoundedOrNegative(value);
  if (!(r >= 0.0 && r <= 99.0)) return Stars<2>();
  return Digits<2>(static_cast<std::uint64_t>(r), '0');
}

FixedText<2> FormatN2(std::int64_t value) {
  if (value < 0 || value > 99) return Stars<2>();
  return Digits<2>(static_cast<std::uint64_t>(value), ' ');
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
  const std::size_t lead = 30 - length;
  for (std::size_t i = 0; i < lead; ++i) out.chars[i] = ' ';
  for (std::size_t i = 0; i < length; ++i) out.chars[lead + i] = buffer[i];
  return out;
}

FixedText<14> FormatP14(double value) {
  const double r = RoundedOrNegative(value);
  if (!(r >= 0.0 && r < 1e14)) return Stars<14>();
  return Digits<14>(static_cast<std::uint64_t>(r), ' ');
}

std::string WholeText(std::int64_t value) {
  // Magnitude in unsigned arithmetic, so INT64_MIN has one too.
  std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  char buffer[24];
  std::size_t i = sizeof buffer;
  do {
    buffer[--i] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) buffer[--i] = '-';
  return std::string(buffer + i, sizeof buffer - i);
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

std::optional<double> ParseReal(std::string_view text) {
  const std::string_view t = TrimBlanks(text);
  if (t.empty()) return 0.0;
  // Check the form by hand: from_chars alone would also take "inf" and "nan".
  std::size_t i = 0;
  const bool negative = t[i] == '-';
  if (t[i] == '+' || t[i] == '-') ++i;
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
    const bool tiny = negative_exponent || (e == std::string_view::npos && zero_whole);
    if (!tiny) return std::nullopt;
    value = 0.0;
  } else if (error != std::errc()) {
    return std::nullopt;
  }
  return negative ? -value : value;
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
    if (magnitude > (kLimit + negative - digit) / 10) return 0;  // outside int64_t
    magnitude = magnitude * 10 + digit;
  }
  if (negative) return static_cast<std::int64_t>(0 - magnitude);
  return static_cast<std::int64_t>(magnitude);
}

}  // namespace daykit::runtime
