// Weekday and month names, and the compact day-month-year text.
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

}  // namespace

DaykitText DOW(DateSerial date, const char* style, Flag abbreviate) {
  const int w = runtime::Weekday(date);
  return WantsAbbreviation(style, abbreviate) ? kDayAbbreviations[w] : kDayNames[w];
}

DaykitText MOY(DateSerial date, const char* style, Flag abbreviate) {
  // Every serial has a month of 1 to 12.
  const int m = runtime::MONTH(date) - 1;
  return WantsAbbreviation(style, abbreviate) ? kMonthAbbreviations[m] : kMonthNames[m];
}

DaykitText CADATE(DateSerial date, Flag today) {
  if (today != 0) date = runtime::TODAY();
  const runtime::CivilDate civil = runtime::CivilFromSerial(date);
  const DaykitText month = MOY(date, "A", 0);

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
    // Cut to 11 characters it would name another date.
    std::memcpy(out.text, "***********", 12);
    return out;
  }
  char* p = out.text;
  if (day_length == 2) *p++ = static_cast<char>('0' + civil.day / 10);
  *p++ = static_cast<char>('0' + civil.day % 10);
  *p++ = '-';
  std::memcpy(p, month.text, 3);
  p += 3;
  *p++ = '-';
  std::memcpy(p, year, year_length);
  p += year_length;
  while (p < out.text + 11) *p++ = ' ';
  *p = '\0';
  return out;
}

}  // namespace daykit::dates
