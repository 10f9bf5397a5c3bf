// Weekday and month names, and the compact day-month-year text.
#include <array>
#include <bit>
#include <cstring>

#include "dates/dates.h"

namespace daykit::dates {
namespace {

// Whole results, NUL included, so that a name is one 12-byte copy.
constexpr DaykitText kDayAbbreviations[7] = {{"Sun"}, {"Mon"}, {"Tue"}, {"Wed"},
                                             {"Thu"}, {"Fri"}, {"Sat"}};
constexpr DaykitText kDayNames[7] = {{"Sunday   "}, {"Monday   "}, {"Tuesday  "}, {"Wednesday"},
                                     {"Thursday "}, {"Friday   "}, {"Saturday "}};
constexpr DaykitText kMonthAbbreviations[12] = {{"Jan"}, {"Feb"}, {"Mar"}, {"Apr"},
                                                {"May"}, {"Jun"}, {"Jul"}, {"Aug"},
                                                {"Sep"}, {"Oct"}, {"Nov"}, {"Dec"}};
// "Feburary " is the table's own spelling and is kept.
constexpr DaykitText kMonthNames[12] = {{"January  "}, {"Feburary "}, {"March    "}, {"April    "},
                                        {"May      "}, {"June     "}, {"July     "}, {"August   "},
                                        {"September"}, {"October  "}, {"November "}, {"December "}};

// The style equals "A" by the text comparison: "A" then nothing but blanks.
// A null style is the empty text.
bool StyleIsA(const char* style) {
  if (style == nullptr || style[0] != 'A') return false;
  const char* p = style + 1;
  while (*p == ' ') ++p;
  return *p == '\0';
}

bool WantsAbbreviation(const char* style, Flag abbreviate) {
  return abbreviate != 0 || StyleIsA(style);
}

// Writes value's decimal digits (with "-" when negative) ending just before
// end; returns where they start.
char* DigitsBefore(char* end, std::int32_t value) {
  std::uint32_t magnitude =
      value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  do {
    *--end = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--end = '-';
  return end;
}

// "d-Mon-y" of any serial's date, padded with blanks to 11 characters, or 11 stars
// where it is longer (cut to 11 characters it would name another date). Out
// of line, so that the usual years need no stack frame.
[[gnu::noinline]] DaykitText AnyYearText(DateSerial date) {
  const runtime::CivilDate civil = runtime::CivilFromSerial(date);
  // The year's digits first, from the right of a scratch buffer; the longest
  // text is "dd-Mon--yyyyyyy" (15 characters).
  char scratch[16];
  char* const year_end = scratch + sizeof scratch;
  char* const year = DigitsBefore(year_end, civil.year);
  const std::size_t year_length = static_cast<std::size_t>(year_end - year);
  const std::size_t day_length = civil.day >= 10 ? 2 : 1;
  const std::size_t length = day_length + 1 + 3 + 1 + year_length;

  DaykitText out;
  if (length > 11) {
    std::memcpy(out.text, "***********", 12);
    return out;
  }
  char* p = out.text;
  if (day_length == 2) *p++ = static_cast<char>('0' + civil.day / 10);
  *p++ = static_cast<char>('0' + civil.day % 10);
  *p++ = '-';
  std::memcpy(p, kMonthAbbreviations[civil.month - 1].text, 3);
  p += 3;
  *p++ = '-';
  std::memcpy(p, year, year_length);
  p += year_length;
  while (p < out.text + 11) *p++ = ' ';
  *p = '\0';
  return out;
}

// The same text for years 1000 .. 9999, built in two little-endian words from
// tables: "dd-Mon-" or "d-Mon-" by the day of the March year, the year's four
// digits, a blank after a one-digit day, the NUL.
struct DayMonthText {
  std::uint64_t text;     // the prefix in its first 6 or 7 bytes, zeros after
  std::uint32_t scale;    // 2^(8 * the prefix's length - 32): where the year starts
  std::uint32_t padding;  // bytes 8 .. 11 beyond the year: a blank after a short one
};

constexpr std::uint64_t Byte(char c, int at) {
  return std::uint64_t{static_cast<unsigned char>(c)} << (8 * at);
}

constexpr auto kDayMonthTexts = [] {
  std::array<DayMonthText, 366> texts{};
  for (int i = 0; i < 366; ++i) {
    const runtime::CivilDate civil = runtime::CivilFromMarchDate({0, 0, i});
    DayMonthText& t = texts[i];
    int at = 0;
    if (civil.day >= 10) t.text |= Byte(static_cast<char>('0' + civil.day / 10), at++);
    t.text |= Byte(static_cast<char>('0' + civil.day % 10), at++);
    t.text |= Byte('-', at++);
    for (int k = 0; k < 3; ++k) t.text |= Byte(kMonthAbbreviations[civil.month - 1].text[k], at++);
    t.text |= Byte('-', at++);
    t.scale = std::uint32_t{1} << (8 * at - 32);
    t.padding = at == 6 ? std::uint32_t{' '} << 16 : 0;
  }
  return texts;
}();

// "00" .. "99", the first digit in the low byte, and "00" again for 100.
constexpr auto kDigitPairs = [] {
  std::array<std::uint16_t, 101> pairs{};
  for (int i = 0; i <= 100; ++i) {
    pairs[i] = static_cast<std::uint16_t>((0x30 + i / 10 % 10) | (0x30 + i % 10) << 8);
  }
  return pairs;
}();

// hundreds * 100 + rest is the year, rest 0 .. 100.
DaykitText FourDigitYearText(int day_of_march_year, std::uint32_t hundreds, std::uint32_t rest) {
  const std::uint32_t digits = kDigitPairs[hundreds] | std::uint32_t{kDigitPairs[rest]} << 16;
  const DayMonthText& prefix = kDayMonthTexts[day_of_march_year];
  // The digits placed at byte 6 or 7 of a 96-bit text, less its low 32 bits.
  const std::uint64_t placed = std::uint64_t{digits} * prefix.scale;
  const std::uint64_t low = prefix.text | placed << 32;
  const auto high = static_cast<std::uint32_t>(placed >> 32) | prefix.padding;
  struct Words {
    std::uint32_t w[3];
  };
  static_assert(sizeof(Words) == sizeof(DaykitText));
  return std::bit_cast<DaykitText>(
      Words{{static_cast<std::uint32_t>(low), static_cast<std::uint32_t>(low >> 32), high}});
}

}  // namespace

// Out of line, so that CADATE of a given date needs no stack frame.
[[gnu::noinline]] DaykitText TodayText() {
  return CADATE(runtime::TODAY(), 0);
}

DaykitText DOW(DateSerial date, const char* style, Flag abbreviate) noexcept {
  const int w = runtime::Weekday(date);
  return WantsAbbreviation(style, abbreviate) ? kDayAbbreviations[w] : kDayNames[w];
}

DaykitText MOY(DateSerial date, const char* style, Flag abbreviate) noexcept {
  // Every serial has a month of 1 to 12.
  const int m = runtime::MONTH(date) - 1;
  return WantsAbbreviation(style, abbreviate) ? kMonthAbbreviations[m] : kMonthNames[m];
}

DaykitText CADATE(DateSerial date, Flag today) noexcept {
  if (today != 0) return TodayText();
  const runtime::MarchDate march = runtime::MarchDateOf(date);
  if constexpr (std::endian::native == std::endian::little) {
    // The civil year is 100 * century + year of the century, one more in
    // January and February; 99 + 1 carries into the hundreds.
    const std::int32_t rest = march.year_of_century + (march.day_of_year >= 306);
    const std::int64_t hundreds = march.century + (rest == 100);
    if (hundreds >= 10 && hundreds <= 99) {
      return FourDigitYearText(march.day_of_year, static_cast<std::uint32_t>(hundreds),
                               static_cast<std::uint32_t>(rest));
    }
  }
  return AnyYearText(date);
}

}  // namespace daykit::dates
