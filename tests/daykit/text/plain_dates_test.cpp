// The usual date form, read and printed at once for batch mode, against an
// independent calendar: every text YYYY-MM-DD with months 00 to 13 and days
// 00 to 32 of every year 0000 to 9999, and every day of those years printed.
#include <date/date.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "programs/daykit/text/date_text.h"

namespace daykit::host {
namespace {

// Serials here are day counts from this date, so 1800-12-29 is 1 and 1800-12-27 is -1.
const date::sys_days kOrigin = date::sys_days{date::year{1800} / 12 / 28};

TEST(PlainDates, EveryTextOfEveryFourDigitYear) {
  int failures = 0;
  // The failure limit is checked only between years, so a year under way is finished and can
  // report more than ten.
  for (int year = 0; year <= 9999 && failures < 10; ++year) {
    for (unsigned month = 0; month <= 13; ++month) {
      for (unsigned day = 0; day <= 32; ++day) {
        char text[16];
        std::snprintf(text, sizeof text, "%04d-%02u-%02u", year, month, day);
        // Building the date does no checking or carrying over: month 13 or 30 February stays as
        // given and makes ok() false, which is how the reference marks a text that must be
        // refused.
        const date::year_month_day ymd{date::year{year}, date::month{month}, date::day{day}};
        std::int32_t serial = 0;
        const bool read = ReadPlainDate(text, serial);
        const bool right =
            ymd.ok() ? read && serial == (date::sys_days{ymd} - kOrigin).count() : !read;
        if (!right) {
          ADD_FAILURE() << text << " read " << read << " as " << serial;
          ++failures;
        }
      }
    }
  }
}

TEST(PlainDates, OnlyTheTenCharacterFormReads) {
  const char* const refused[] = {
      "2024-01-5",   "2024-1-05",  "2024-01-050", "+2024-01-05", "2024/01/05", "2024-01-05 ",
      " 2024-01-05", "2024-01-0a", "2024-0a-05",  "202a-01-05",  "2024-01-:5", "2024-01-/5",
      "2024--01-05", "2024-01--5", "20240-01-05", "2024-01-05T", "",           "today",
  };
  for (const char* text : refused) {
    // A value no refusal should touch: finding it unchanged shows that a failed read leaves the
    // caller's serial alone.
    std::int32_t serial = 12345;
    EXPECT_FALSE(ReadPlainDate(text, serial)) << text;
    EXPECT_EQ(serial, 12345) << text;
  }
  // Every byte in every place of a good date but the right digit or dash.
  const std::string good = "2024-03-15";
  for (std::size_t at = 0; at < good.size(); ++at) {
    for (int byte = 0; byte < 256; ++byte) {
      std::string text = good;
      text[at] = static_cast<char>(byte);
      const bool digit = byte >= '0' && byte <= '9';
      // The condition groups as (at == 4 || at == 7), the places of the dashes. A digit in a
      // digit's place is not asserted, since it may give a real date (2024-03-16) or none
      // (2024-93-15).
      const bool expected = at == 4 || at == 7 ? byte == '-' : digit;
      std::int32_t serial = 0;
      if (!expected) {
        EXPECT_FALSE(ReadPlainDate(text, serial)) << at << " " << byte;
      }
    }
  }
}

TEST(PlainDates, EveryDayPrintsAsTheReferenceDoes) {
  const date::sys_days first = date::sys_days{date::year{0} / 1 / 1};
  const date::sys_days last = date::sys_days{date::year{9999} / 12 / 31};
  int failures = 0;
  // The 400 days on either side reach years -2 and 10001, so the signed form is checked as well.
  for (date::sys_days day = first - date::days{400}; day <= last + date::days{400} && failures < 10;
       day += date::days{1}) {
    const date::year_month_day ymd{day};
    const int year = static_cast<int>(ymd.year());
    char expected[32];
    // The width of five counts the sign, so year -1 gives -0001 and year 10000 gives +10000.
    std::snprintf(expected, sizeof expected,
                  year < 0 || year > 9999 ? "%+05d-%02u-%02u\n" : "%04d-%02u-%02u\n", year,
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    const IsoLine line = IsoDateLine((day - kOrigin).count());
    // The text fills the end of the array, from start to its last char, newline included, so its
    // length comes from the bounds and not from a terminator.
    const std::string printed(line.chars + line.start, line.chars + sizeof line.chars);
    if (printed != expected) {
      ADD_FAILURE() << printed << " for " << expected;
      ++failures;
    }
  }
}

}  // namespace
}  // namespace daykit::host
