// The runtime's value services with arbitrary bytes: reading text as a real
// or a whole number (against the C library's strtod and strtoll on the same
// form), the number pictures (width, form, and reading back what they wrote),
// the fixed-width text operations, and the day numbers of any serial.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/fuzz_input.h"
#include "runtime/values/day_number.h"
#include "runtime/values/pictures.h"
#include "runtime/values/text.h"
#include "testing/picture_oracles.h"
#include "testing/text_operations.h"

namespace {

namespace rt = daykit::runtime;
using daykit::fuzz::ByteReader;
using daykit::fuzz::SameReal;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Strips only the space character, so a tab stays and later makes the text a non-number. The
// result is a view into the caller's text, and a text of blanks alone comes back empty.
std::string_view TrimBlanks(std::string_view t) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return t;
}

// sign? (digits with at most one ".", at least one digit) ([eE] sign? digits)?
bool IsDecimalForm(std::string_view t) {
  // One index walks the text part by part: for "-1.5e+3" it passes the sign, then two digits and
  // one point, then the exponent. The text has the form only if the index ends at its end.
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t digits = 0, points = 0;
  for (; i < t.size() && (IsDigit(t[i]) || t[i] == '.'); ++i) {
    if (t[i] == '.')
      ++points;
    else
      ++digits;
  }
  if (digits == 0 || points > 1) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    const std::size_t start = i;
    while (i < t.size() && IsDigit(t[i])) ++i;
    // An exponent without digits spoils the whole text. strtod would read "1e" as 1 and stop at
    // the "e", so the form has to be settled before strtod is asked.
    if (i == start) return false;
  }
  // Anything left over fails, which keeps "0x10", "inf" and "nan", all of which strtod accepts,
  // from reaching it.
  return i == t.size();
}

void CheckParseReal(std::string_view text) {
  const std::optional<double> got = rt::ParseReal(text);
  const std::string_view t = TrimBlanks(text);
  // Blank text is a successful 0, whereas a non-number gives no value from ParseReal and 0 only
  // from TextToReal.
  if (t.empty()) {
    FUZZ_REQUIRE(got && SameReal(*got, 0.0), "blank text does not read as 0");
    return;
  }
  if (!IsDecimalForm(t)) {
    FUZZ_REQUIRE(!got, "ParseReal took [" + std::string(text) + "]");
    FUZZ_REQUIRE(SameReal(rt::TextToReal(text), 0.0), "TextToReal of a non-number");
    return;
  }
  // strtod needs a terminating NUL, which a string_view does not promise.
  const std::string copy(t);
  errno = 0;
  const double expected = std::strtod(copy.c_str(), nullptr);
  // The form check has ruled out a spelled infinity, so an infinite result here means overflow, as
  // with "1e999".
  if (std::isinf(expected)) {
    FUZZ_REQUIRE(!got, "ParseReal took a number too large: [" + copy + "]");
    return;
  }
  FUZZ_REQUIRE(got.has_value(), "ParseReal refused [" + copy + "]");
  // The second clause accepts zeros that differ only in sign: strtod reads "-0" as -0.0, which
  // equals 0.0.
  FUZZ_REQUIRE(
      SameReal(*got, expected) || (*got == 0.0 && expected == 0.0),
      "ParseReal([" + copy + "]) = " + rt::RealText(*got) + ", strtod " + rt::RealText(expected));
  FUZZ_REQUIRE(SameReal(rt::TextToReal(text), *got), "TextToReal differs from ParseReal");
}

void CheckTextToWhole(std::string_view text) {
  const std::int64_t got = rt::TextToWhole(text);
  const std::string copy(TrimBlanks(text));
  std::size_t i = !copy.empty() && (copy[0] == '+' || copy[0] == '-') ? 1 : 0;
  // Starts false when nothing follows the sign, so "" and "+" count as non-numbers and must read
  // as 0.
  bool whole = i < copy.size();
  for (; i < copy.size(); ++i) whole = whole && IsDigit(copy[i]);
  if (!whole) {
    FUZZ_REQUIRE(got == 0, "TextToWhole took [" + copy + "]");
    return;
  }
  // strtoll sets errno on overflow but never clears it, so an ERANGE left by an earlier call would
  // make the expected value 0.
  errno = 0;
  const long long expected = std::strtoll(copy.c_str(), nullptr, 10);
  // strtoll clamps on overflow, so only errno tells 9223372036854775807, a valid result, from
  // 9223372036854775808, which must read as 0.
  FUZZ_REQUIRE(got == (errno == ERANGE ? 0 : expected), "TextToWhole([" + copy + "])");
}

// Right-aligned digits after fill characters, at least one digit; or all stars.
bool IsPictureForm(std::string_view t, char fill) {
  if (t.find_first_not_of('*') == std::string_view::npos) return true;
  // The loop stops before the last character, which must therefore be a digit: "0000" passes with
  // fill '0', while a picture of blanks alone fails.
  std::size_t i = 0;
  while (i + 1 < t.size() && t[i] == fill) ++i;
  for (; i < t.size(); ++i) {
    if (!IsDigit(t[i])) return false;
  }
  return true;
}

bool AllStars(std::string_view t) {
  return t.find_first_not_of('*') == std::string_view::npos;
}

void CheckWholePictures(std::int64_t v) {
  // The named local keeps the picture alive for as long as the view taken from it is used.
  const auto n04_text = rt::FormatN04(v);
  const std::string_view n04 = n04_text.view();
  FUZZ_REQUIRE(IsPictureForm(n04, '0'), "n04 form");
  // Stars must appear exactly when the value does not fit: 9999 prints as digits, 10000 and -1 as
  // stars.
  FUZZ_REQUIRE(AllStars(n04) == (v < 0 || v > 9999), "n04 stars");
  if (!AllStars(n04)) FUZZ_REQUIRE(rt::TextToWhole(n04) == v, "n04 does not read back");

  const rt::FixedText<2> n2 = rt::FormatN2(v);
  FUZZ_REQUIRE(IsPictureForm(n2.view(), ' '), "n2 form");
  FUZZ_REQUIRE(AllStars(n2.view()) == (v < 0 || v > 99), "n2 stars");
  if (!AllStars(n2.view())) FUZZ_REQUIRE(rt::TextToWhole(n2.view()) == v, "n2 does not read back");

  const std::string w = rt::WholeText(v);
  FUZZ_REQUIRE(w == std::to_string(v), "WholeText(" + std::to_string(v) + ") = " + w);
  FUZZ_REQUIRE(rt::TextToWhole(w) == v, "WholeText does not read back");
}

void CheckRealPictures(double v) {
  // NaN becomes -1 so that it falls outside the ranges below and stars are expected. Halves round
  // away from zero: 99.4 gives 99 and fits n02, 99.5 gives 100 and does not. -0.4 gives -0.0,
  // which passes r >= 0, so digits are expected.
  const double r = std::isnan(v) ? -1 : std::round(v);

  const auto n02_text = rt::FormatN02(v);
  const std::string_view n02 = n02_text.view();
  FUZZ_REQUIRE(IsPictureForm(n02, '0'), "n02 form");
  FUZZ_REQUIRE(AllStars(n02) == !(r >= 0 && r <= 99), "n02 stars for " + rt::RealText(v));
  if (!AllStars(n02)) FUZZ_REQUIRE(rt::TextToWhole(n02) == r, "n02 is not the rounded value");

  const auto p14_text = rt::FormatP14(v);
  const std::string_view p14 = p14_text.view();
  FUZZ_REQUIRE(IsPictureForm(p14, ' '), "P14 form");
  FUZZ_REQUIRE(AllStars(p14) == !(r >= 0 && r < 1e14), "P14 stars for " + rt::RealText(v));
  if (!AllStars(p14)) FUZZ_REQUIRE(rt::TextToWhole(p14) == r, "P14 is not the rounded value");

  const auto n30_text = rt::FormatN30_15(v);
  const std::string_view n30 = n30_text.view();
  // This range is tested on v itself, not on the rounded r, so -0.4 must give stars here although
  // n02 and P14 print it as digits.
  FUZZ_REQUIRE(AllStars(n30) == !(v >= 0 && v < 1e14), "n_30.15 stars for " + rt::RealText(v));
  if (!AllStars(n30)) {
    const std::string_view t = TrimBlanks(n30);
    FUZZ_REQUIRE(n30.size() == 30 && n30.back() != ' ', "n_30.15 is not right-aligned");
    const std::size_t point = t.find('.');
    // Fourteen whole digits, the point and fifteen decimals fill the 30 characters exactly.
    FUZZ_REQUIRE(
        point != std::string_view::npos && t.size() - point - 1 == 15 && point >= 1 && point <= 14,
        "n_30.15 form [" + std::string(n30) + "]");
    const std::optional<double> back = rt::ParseReal(t);
    // The tolerance is half a unit of the fifteenth decimal, 5e-16, with a little slack, plus a
    // relative part of about one double spacing (2^-52 is about 2.22e-16) for large values.
    FUZZ_REQUIRE(back && std::fabs(*back - v) <= 5.1e-16 + std::fabs(v) * 2.3e-16,
                 "n_30.15 does not read back near " + rt::RealText(v));
  }

  const std::string text = rt::RealText(v);
  const std::optional<double> back = rt::ParseReal(text);
  // A finite value must survive the round trip exactly; the text for an infinity or NaN must be
  // refused as a number.
  if (std::isfinite(v)) {
    FUZZ_REQUIRE(back && SameReal(*back, v), "RealText does not read back: " + text);
  } else {
    FUZZ_REQUIRE(!back, "ParseReal took " + text);
  }
}

void CheckText(std::string_view a, std::string_view b, std::size_t start, std::size_t length) {
  // Only the signs of the two results are compared, so CompareText may return any magnitude.
  const int ab = rt::CompareText(a, b), ba = rt::CompareText(b, a);
  FUZZ_REQUIRE((ab < 0) == (ba > 0) && (ab == 0) == (ba == 0), "CompareText is not antisymmetric");
  FUZZ_REQUIRE((ab == 0) == (rt::Clip(a) == rt::Clip(b)), "CompareText equality");
  FUZZ_REQUIRE(rt::CompareText(a, rt::Clip(a)) == 0, "trailing blanks count");
  const std::string j = rt::LeftJustify(a);
  // A leading blank is allowed only when the text is all blanks; otherwise "  ab" must become "ab
  // ", with its length kept.
  FUZZ_REQUIRE(j.size() == a.size() && TrimBlanks(j) == TrimBlanks(a) &&
                   (j.empty() || j[0] != ' ' || TrimBlanks(a).empty()),
               "LeftJustify");
  const std::string_view sub = rt::Substring(a, start, length);
  // An empty result is exempt from the pointer checks, since an empty view may point anywhere,
  // even to null.
  FUZZ_REQUIRE(sub.size() <= length && (sub.empty() || sub.data() >= a.data()) &&
                   (sub.empty() || sub.data() + sub.size() <= a.data() + a.size()),
               "Substring leaves its text");
  const std::size_t at = rt::Position(a, b);
  // Positions count from 1, and 0 means not found. find locates an empty b at once, so Position
  // must not answer 0 for it.
  FUZZ_REQUIRE(at == 0 ? a.find(b) == std::string_view::npos : a.substr(at - 1, b.size()) == b,
               "Position");
  const rt::FixedText<5> f = rt::MakeText<5>(a);
  FUZZ_REQUIRE(rt::TextEquals(f.view(), a.substr(0, 5)), "MakeText");
}

void CheckDayNumbers(std::int32_t serial, int month, int day, int year) {
  const rt::CivilDate c = rt::CivilFromSerial(serial);
  FUZZ_REQUIRE(c.month >= 1 && c.month <= 12 && c.day >= 1 && c.day <= 31, "civil date range");
  FUZZ_REQUIRE(rt::DayNumberFromCivil(c.year, c.month, c.day) == serial, "civil round trip");
  FUZZ_REQUIRE(
      rt::DAY(serial) == c.day && rt::MONTH(serial) == c.month && rt::YEAR(serial) == c.year,
      "DAY MONTH YEAR");
  FUZZ_REQUIRE(rt::DATE(c.month, c.day, c.year) == serial, "DATE of a serial's own date");
  // The remainder in C++ takes the dividend's sign, so 7 is added and reduced again: -1 gives -1,
  // then 6, a Saturday.
  FUZZ_REQUIRE(rt::Weekday(serial) == ((static_cast<std::int64_t>(serial) % 7) + 7) % 7, "Weekday");
  // DATE carries any month and day: one more day is the next serial.
  const std::int32_t d = rt::DATE(month, day, year);
  // The first test short-circuits, so day + 1 is not computed where it would overflow, which is
  // undefined for signed integers.
  FUZZ_REQUIRE(day == INT32_MAX || rt::DATE(month, day + 1, year) == rt::AddDays(d, 1),
               "DATE day carry");
  // Twelve months on must equal one year on; both guards keep the sums within int32_t.
  FUZZ_REQUIRE(month > INT32_MAX - 12 || year == INT32_MAX ||
                   rt::DATE(month + 12, 1, year) == rt::DATE(month, 1, year + 1),
               "DATE month carry");
}

}  // namespace

// Treats the input as a sequence of records, each a selector byte followed by the arguments of one
// check, so a single input can run many checks in turn.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteReader in{data, size};
  while (!in.Done()) {
    switch (in.Byte() % 5) {
      case 0: {
        const std::string t = in.Text(48);
        CheckParseReal(t);
        break;
      }
      case 1: {
        const std::string t = in.Text(32);
        CheckTextToWhole(t);
        break;
      }
      case 2: {
        const std::uint8_t kind = in.Byte();
        // 64 of the 256 kinds take a full 64-bit value. Such values rarely fall within 0 to 9999,
        // so the 16-bit draws are what regularly reach the digit pictures.
        const std::int64_t v = kind < 64 ? in.Raw<std::int64_t>() : in.Int16();
        CheckWholePictures(v);
        CheckRealPictures(in.Real());
        break;
      }
      case 3: {
        // Declarators are evaluated left to right, so a is read before b. Reading them inside the
        // call's argument list would leave the order unspecified, and the same bytes could mean
        // different checks.
        const std::string a = in.Text(24), b = in.Text(6);
        const std::size_t start = in.Byte();
        const std::size_t length = in.Byte();
        CheckText(a, b, start, length);
        break;
      }
      default: {
        const std::int32_t serial = in.Int32();
        const std::int32_t month = in.Int32(), day = in.Int32(), year = in.Int32();
        CheckDayNumbers(serial, month, day, year);
        break;
      }
    }
  }
  return 0;
}
