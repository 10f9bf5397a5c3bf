// The ISO form: one date a line, comments and blank lines, and a bad line
// refused by its number.
#include <date/date.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/business/holiday_file_fixture.h"

namespace daykit::holiday_file_test {
namespace {

using namespace date;

TEST(IsoHolidays, ReadsDatesCommentsAndBlankLines) {
  // Mixes LF and CRLF endings, blanks and a tab before dates, and a last line without an ending.
  // Years past four digits carry a sign.
  const std::string text =
      "# company holidays\n"
      "2024-01-01\n"
      "\n"
      "  2024-12-25   # Christmas\r\n"
      "\t2024-02-29\r\n"
      "2024-01-01\n"
      "   # indented comment\n"
      "+10000-03-01\n"
      "-0001-12-31\n"
      "1801-01-01";
  EXPECT_EQ(
      DaysOf("h.txt", text),
      (std::vector<std::int32_t>{Serial(year{-1} / December / 31), Serial(1801_y / January / 1),
                                 Serial(2024_y / January / 1), Serial(2024_y / February / 29),
                                 Serial(2024_y / December / 25), Serial(year{10000} / March / 1)}));
}

TEST(IsoHolidays, RefusesABadLineByNumber) {
  struct Case {
    std::string text;
    std::string reason;  // after "h.txt"
  };
  const Case cases[] = {
      {"2024-01-01\n2023-02-29\n", ":2: '2023-02-29' is not a day of the calendar"},
      {"# x\n\n2024-13-01", ":3: '2024-13-01' is not a day of the calendar"},
      {"2024-1-5\n", ":1: '2024-1-5' is not a date YYYY-MM-DD"},
      {"2024-01-05 2024-01-06\n", ":1: '2024-01-05 2024-01-06' is not a date YYYY-MM-DD"},
      {"2024-01-05#x\n", ":1: '2024-01-05#x' is not a date YYYY-MM-DD"},
      {"today\n", ":1: 'today' is not a date YYYY-MM-DD"},
      {"81457\n", ":1: '81457' is not a date YYYY-MM-DD"},
      {"10000-01-01\n", ":1: '10000-01-01' is not a date YYYY-MM-DD"},
      {"+1234567890-01-01\n", ":1: '+1234567890-01-01' is not a date YYYY-MM-DD"},
      {"+99999999-01-01\n",
       ":1: '+99999999-01-01' is outside the day numbers (-5877810-06-18 to +5881411-07-08)"},
      {std::string("2024-01-01\n2024-01-02\0"
                   "2024-01-03\n",
                   33),
       ":2: holds a NUL byte: a holiday file is text"},
  };
  for (const Case& c : cases) {
    const std::string path = WriteFile("h.txt", c.text);
    const Read read(path);
    EXPECT_EQ(read.status, DAYKIT_BUSDAY_BAD_FILE);
    EXPECT_EQ(read.Reason(), path + c.reason);
  }
}

}  // namespace
}  // namespace daykit::holiday_file_test
