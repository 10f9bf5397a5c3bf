// How daykit prints reals, against an independent reference: the fewest
// significant digits that printf needs for the text to read back as the same
// double, and %g's choice of notation at 17 digits; and how it reads them.
#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "programs/daykit/text/numbers.h"

namespace daykit::host {
namespace {

struct Reference {
  int digits;    // the smallest precision at which "%.*e" reads back as the value
  int exponent;  // the decimal exponent printf writes with it
};

Reference ReferenceOf(double value) {
  for (int digits = 1;; ++digits) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
    if (std::strtod(buffer, nullptr) == value) {
      return {digits, std::atoi(std::strchr(buffer, 'e') + 1)};
    }
  }
}

int SignificantDigits(const std::string& text) {
  const std::string mantissa = text.substr(0, text.find('e'));
  const std::size_t first = mantissa.find_first_of("123456789");
  const std::size_t last = mantissa.find_last_of("123456789");
  if (first == std::string::npos) return 1;
  int count = 0;
  for (std::size_t i = first; i <= last; ++i) count += mantissa[i] != '.';
  // Zeros before the point of a whole number are digits written too.
  const std::size_t point = mantissa.find('.');
  if (text.find('e') == std::string::npos && point == std::string::npos) {
    count += static_cast<int>(mantissa.size() - 1 - last);
  }
  return count;
}

TEST(RealText, Examples) {
  const struct {
    double value;
    const char* text;
  } rows[] = {
      {12345678901234.56, "12345678901234.56"},
      // .99 reads back too, but .98 is nearer to the double's exact value.
      {99999999999999.99, "99999999999999.98"},
      {1234567890123457.0, "1234567890123457"},
      {1e16, "10000000000000000"},
      {1e17, "1e+17"},
      {0.0001, "0.0001"},
      {0.00001, "1e-05"},
      {0.1 + 0.2, "0.30000000000000004"},
      {-1234.55, "-1234.55"},
      {-0.0, "0"},
      {5e-324, "5e-324"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
  };
  for (const auto& row : rows) EXPECT_EQ(FormatReal(row.value), row.text);
}

// Random bit patterns cover every exponent; decimal-looking values the cases
// that people type.
TEST(RealText, ShortestTextThatReadsBack) {
  std::mt19937_64 random(20240105);
  std::uniform_int_distribution<int> cents(-99999999, 99999999);
  for (int k = 0; k < 20000; ++k) {
    const double value = k % 2 == 0 ? std::bit_cast<double>(random())
                                    : cents(random) / 100.0 * std::pow(10.0, k % 19 - 2);
    if (!std::isfinite(value) || value == 0.0) continue;
    const std::string text = FormatReal(value);
    SCOPED_TRACE(text);
    ASSERT_EQ(std::strtod(text.c_str(), nullptr), value);
    const Reference reference = ReferenceOf(value);
    const bool plain = text.find('e') == std::string::npos;
    EXPECT_EQ(plain, reference.exponent >= -4 && reference.exponent < 17);
    EXPECT_EQ(SignificantDigits(text),
              std::max(reference.digits, plain ? reference.exponent + 1 : 1));
  }
}

// A decimal number as the C library reads one: strtod takes the whole text,
// and the text holds nothing but digits, signs, a point and an exponent
// (which leaves out blanks, hex, and the words).
bool StrtodDecimal(const std::string& text) {
  if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
  char* end = nullptr;
  std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size();
}

bool SpecialWord(std::string text) {
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.erase(0, 1);
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text == "inf" || text == "infinity" || text == "nan";
}

// Number operands against the C library's reader: random texts in the
// decimal forms, of every length and exponent, read as strtod reads them, or
// are out of range where strtod gives infinity or 0 for digits that are not
// all zero; the same texts with one character put in or changed read only
// where strtod still takes them as decimals.
TEST(RealText, NumbersReadAsDecimalsOnly) {
  std::mt19937_64 random(20240105);
  const auto digits = [&random](int most) {
    std::string text(static_cast<std::size_t>(random() % (most + 1)), '0');
    for (char& c : text) c = static_cast<char>('0' + random() % 10);
    return text;
  };
  const std::string odd = " \t\v\f\n,_x.+-eE0159pPiInN\x85";
  for (int k = 0; k < 40000; ++k) {
    std::string text = std::string(random() % 3 == 0 ? ""
                                   : random() % 2    ? "-"
                                                     : "+") +
                       digits(random() % 4 == 0 ? 25 : 4) + (random() % 2 ? "." : "") +
                       digits(random() % 4 == 0 ? 25 : 4);
    if (random() % 2)
      text += std::string(random() % 2 ? "e" : "E") +
              (random() % 3 == 0 ? "-"
               : random() % 2    ? "+"
                                 : "") +
              digits(random() % 3 == 0 ? 4 : 2);
    if (k % 2 == 1 && !text.empty()) {
      const std::size_t at = random() % (text.size() + 1);
      const char c = odd[random() % odd.size()];
      if (random() % 2 && at < text.size()) {
        text[at] = c;
      } else {
        text.insert(at, 1, c);
      }
    }
    SCOPED_TRACE("'" + text + "'");
    double value = 12345.0;
    const RealReading reading = ReadReal(text, value);
    if (SpecialWord(text)) {
      ASSERT_EQ(reading, RealReading::kRead);
      continue;
    }
    if (!StrtodDecimal(text)) {
      ASSERT_EQ(reading, RealReading::kNotDecimal);
      ASSERT_EQ(value, 12345.0);
      continue;
    }
    const double expected = std::strtod(text.c_str(), nullptr);
    const std::string mantissa = text.substr(0, text.find_first_of("eE"));
    const bool nonzero = mantissa.find_first_of("123456789") != std::string::npos;
    if (std::isinf(expected) || (expected == 0.0 && nonzero)) {
      ASSERT_EQ(reading, RealReading::kOutOfRange);
      ASSERT_EQ(value, 12345.0);
    } else {
      ASSERT_EQ(reading, RealReading::kRead);
      ASSERT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(expected));
    }
  }
}

}  // namespace
}  // namespace daykit::host
