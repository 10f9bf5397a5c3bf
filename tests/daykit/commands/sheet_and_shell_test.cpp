// The spreadsheets' and the shell's conventions at their edges: networkdays
// and workday at the ends of the range and with an iCalendar file, seq's ends
// and steps, a sheet's first serials, and the refusals. Random cases against
// LibreOffice and GNU date are in libreoffice_program.py and
// gnu_date_conventions.py.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/daykit/daykit_process.h"

namespace daykit::host_test {
namespace {

// A file that holds `text` for as long as it lives.
struct TempFile {
  // Set once by the constructor and removed by the destructor. The process id keeps test processes
  // running side by side apart; within one process, two files alive together need different
  // suffixes.
  std::filesystem::path path;
  TempFile(const std::string& text, const std::string& suffix) {
    path = std::filesystem::temp_directory_path() /
           ("daykit_sheet_" + std::to_string(getpid()) + suffix);
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before daykit is started. Binary mode keeps the CRLF line ends that iCalendar uses.
    std::ofstream(path, std::ios::binary) << text;
  }
  ~TempFile() { std::filesystem::remove(path); }
};

// New Year's Day every year, without end.
constexpr const char* kNewYear =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VEVENT\r\nUID:ny@test\r\n"
    "DTSTART;VALUE=DATE:20000101\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:New Year\r\nEND:VEVENT\r\n"
    "END:VCALENDAR\r\n";

struct Row {
  std::string line;  // daykit's arguments, shell-quoted; HOLIDAYS names the .ics file
  // Compared in full, newlines included. Refused commands must print nothing here.
  std::string out;
  int status = 0;
  // When left out it matches whatever stderr holds, so rows that expect success do not check that
  // stderr is empty.
  std::string err = {};  // a part of stderr
};

// Runs the rows one by one against a single holiday file that lives until the last row is done.
// EXPECT_ checks are used throughout, so one wrong row does not hide the rows after it.
void Expect(const std::vector<Row>& rows) {
  const TempFile ics(kNewYear, ".ics");
  for (const Row& row : rows) {
    std::vector<std::string> words = ShellWords(row.line);
    for (std::string& word : words) {
      // Replaced after the line has been split, so a temporary directory with blanks or quotes in
      // its name still arrives as one argument.
      if (word == "HOLIDAYS") word = ics.path.string();
    }
    SCOPED_TRACE(row.line);
    const Outcome outcome = RunDaykit(words);
    EXPECT_EQ(outcome.out, row.out);
    EXPECT_EQ(outcome.status, row.status) << outcome.err;
    EXPECT_NE(outcome.err.find(row.err), std::string::npos) << outcome.err;
  }
}

// The full-range row spans 4294967296 days, both ends counted: 613566756 weeks of five working
// days, and four days left over, Friday to Monday, of which two are worked. In the 1305 row, 1
// January 2025 to 8 January 2030 is 262 weeks, or 1310 weekdays. New Year falls on a weekday in
// five of those six years (2028 starts on a Saturday), which leaves 1305. That row fails if the
// yearly rule is expanded too short a way.
TEST(SheetDays, EndsCodesAndHolidays) {
  Expect({
      {"networkdays 2024-01-06 2024-01-06", "0\n"},
      {"networkdays 2024-01-05 2024-01-05", "1\n"},
      {"networkdays --weekend 0000000 2024-01-01 2024-01-07", "7\n"},
      {"networkdays --weekend 17 2024-01-07 2024-01-01", "-6\n"},
      // INT32_MIN is a Friday, INT32_MAX a Monday: 613566756 weeks and two days.
      {"--serial networkdays -2147483648 2147483647", "3067833782\n"},
      {"--serial workday 2147483647 1", "", 2, "out of the day-number range"},
      {"--serial workday -2147483648 -1", "", 2, "out of the day-number range"},
      {"workday 2024-01-05 2147483647", "", 2, "out of the day-number range"},
      {"--serial workday 2147483647 0", "2147483647\n"},
      {"workday 2024-01-05 -2147483648", "", 2, "out of the day-number range"},
      // An iCalendar file is expanded as far as a query reaches.
      {"workday --holidays HOLIDAYS 2024-12-31 1", "2025-01-02\n"},
      {"workday --holidays HOLIDAYS 2024-12-31 1305", "2030-01-08\n"},
      {"workday --holidays HOLIDAYS 2025-01-02 -1", "2024-12-31\n"},
      {"networkdays --holidays HOLIDAYS 2024-12-30 2031-01-02", "1563\n"},
      {"workday --weekend 8 2024-01-05 1", "", 2, "--weekend '8' is not a weekend"},
      {"workday --weekend 0 2024-01-05 1", "", 2, "is not a weekend"},
      {"workday --weekend 000001 2024-01-05 1", "", 2, "is not a weekend"},
      {"workday --weekend 00000112 2024-01-05 1", "", 2, "is not a weekend"},
      {"workday --weekend Sat 2024-01-05 1", "", 2, "is not a weekend"},
      {"networkdays --weekend 1111111 2024-01-05 2024-01-06", "", 2, "leaves no working day"},
      {"networkdays --weekmask 1111100 2024-01-05 2024-01-06", "", 2, "unknown option"},
  });
}

// Sheet serial 0 is 30 December 1899, so a sheet's number is daykit's less 36161: 81457 becomes
// 45296. The same shift applied to the ends of the 32-bit day range gives the accepted limits,
// -2147519809 and 2147447486. Fractions round down, not toward zero: -0.5 is the day before serial
// 0, and half a day below the lowest serial is already out of range.
TEST(SheetDays, SerialsOfTheFirstDays) {
  Expect({
      {"--serial-base sheet date 2024-01-05", "45296\n"},
      {"--serial-base sheet date 61 60 1 0 -1 --date-format %F",
       "1900-03-01\n1900-02-28\n1899-12-31\n1899-12-30\n1899-12-29\n"},
      {"--serial-base sheet date 45296.75 -0.5 -1.0 --date-format %F",
       "2024-01-05\n1899-12-29\n1899-12-29\n"},
      {"--serial-base daykit date 81457", "81457\n"},
      {"--serial-base sheet date -2147519809 2147447486 --serial-base sheet",
       "-2147519809\n2147447486\n"},
      {"--serial-base sheet date 2147447487", "", 2, "a sheet's serials run from"},
      {"--serial-base sheet date -2147519809.5", "", 2, "a sheet's serials run from"},
      {"--serial-base sheet date 45296.", "", 2, "is not a date"},
      {"--serial-base 1904 date 0", "", 2, "is neither daykit nor sheet"},
  });
}

// An end that cannot be reached in the step's direction gives no output and status 0, while a step
// of 0 is refused. In the 2147483646 row the next value would pass the largest 32-bit number; if
// it wrapped to a negative one it would still be below the end, and the sequence would go on. A
// --weekmask marks working days from Monday with 1, so 0000011 keeps Saturday and Sunday, the
// reverse of --weekend, where 1 marks a day off.
TEST(ShellDays, SeqAndDate) {
  const std::string five = "2024-01-01\n2024-01-02\n2024-01-03\n2024-01-04\n2024-01-05\n";
  Expect({
      {"seq 2024-01-01 2024-01-05", five},
      {"seq 2024-01-05 2024-01-05", "2024-01-05\n"},
      {"seq 2024-01-05 2024-01-04", ""},
      {"seq 2024-01-01 2024-01-05 --step -1", ""},
      {"seq 2024-01-01 2024-01-06 --step 2", "2024-01-01\n2024-01-03\n2024-01-05\n"},
      {"seq 2024-01-03 2024-01-01 --step -1", "2024-01-03\n2024-01-02\n2024-01-01\n"},
      {"seq 2024-01-01 2024-01-05 --step 2147483647", "2024-01-01\n"},
      // No wrap at the ends of the range.
      {"--serial seq 2147483646 2147483647 --step 5", "2147483646\n"},
      {"--serial seq -2147483647 -2147483648 --step -1", "-2147483647\n-2147483648\n"},
      {"seq 2024-12-30 2025-01-03 --busdays --holidays HOLIDAYS",
       "2024-12-30\n2024-12-31\n2025-01-02\n2025-01-03\n"},
      {"seq 2024-01-06 2024-01-08 --busdays --weekmask 0000011", "2024-01-06\n2024-01-07\n"},
      {"seq 2024-01-01 2024-01-05 --step 0", "", 2, "--step '0'"},
      {"seq 2024-01-01 2024-01-05 --holidays HOLIDAYS", "", 2, "give --busdays too"},
      {"date 2024-01-06 2024-02-29T10:00 2024-03-01-1 --serial", "81458\n81512\n81512\n"},
      {"date 2024-01-06 --date-format '%A %e %B'", "Saturday  6 January\n"},
  });
}

TEST(ShellDays, SeqStopsWhereTheOutputFails) {
  // Four thousand million lines unless it stops at the first lost one.
  std::string command = DaykitPath();
  // On Linux, writes to /dev/full fail with "No space left on device", which stands in for a full
  // disk. A buffered write may fail only when it is flushed.
  command += " seq --serial -2147483648 2147483647 >/dev/full";
  // The third argument names the program to run in place of daykit. A shell is needed here because
  // the redirection is its work.
  const Outcome outcome = RunDaykit({"-c", command}, {}, "/bin/sh");
  // A failed write has its own status, apart from the 2 given for refused arguments.
  EXPECT_EQ(outcome.status, 5);
  EXPECT_NE(outcome.err.find("No space left"), std::string::npos) << outcome.err;
}

// Blanks and letter case are read loosely, as in ' 5   JANUARY 2024', but the date itself is not:
// a weekday that disagrees with it is refused, and so is text left over after it. Day 060 is 29
// February in 2024 and 1 March in 2023, as January and February then make only 59 days. Two-digit
// years split between 68, read as 2068, and 69, read as 1969. Once a format is given, the word
// today no longer works. The last rows refuse the format itself, for instance when it leaves the
// day or the year open.
TEST(InputFormat, ReadsAndRefuses) {
  Expect({
      {"--input-format %d.%m.%Y date 1.2.2024", "2024-02-01\n"},
      {"--input-format '%d %B %Y' date ' 5   JANUARY 2024'", "2024-01-05\n"},
      {"--input-format '%e %B %Y' date ' 5   JANUARY 2024'", "2024-01-05\n"},
      {"--input-format '%a, %d %b %Y' date 'Fri, 05 Jan 2024'", "2024-01-05\n"},
      {"--input-format %j/%Y date 060/2024 060/2023", "2024-02-29\n2023-03-01\n"},
      {"--input-format %D date 02/29/68 01/01/69", "2068-02-29\n1969-01-01\n"},
      {"--input-format %C%y%m%d date 19690720", "1969-07-20\n"},
      {"--input-format %Y-%m-%d date +10000-01-01 -0044-03-15", "+10000-01-01\n-0044-03-15\n"},
      {"--input-format %d/%m/%Y date 31/02/2024", "", 2,
       "DATE '31/02/2024' is not a date: February 2024 has 29 days"},
      {"--input-format %d/%m/%Y date 01/13/2024", "", 2, "there is no month 13"},
      {"--input-format %j/%Y date 366/2023", "", 2, "2023 has 365 days"},
      {"--input-format '%a %F' date 'Sat 2024-01-05'", "", 2, "is a Friday, not a Saturday"},
      {"--input-format %d/%m/%Y date 05/01/2024x", "", 2, "nothing expected after the date"},
      {"--input-format %d/%m/%Y date 2024-01-05", "", 2, "does not match"},
      {"--input-format %d/%m/%Y date today", "", 2, "does not match"},
      {"--input-format %Y-%m date 2024-01", "", 2, "it reads no whole day"},
      {"--input-format %d/%m date 05/01", "", 2, "it reads no year"},
      {"--input-format %V/%Y date 1/2024", "", 2, "%V is printed by --date-format but not read"},
      {"--input-format %-d/%m/%Y date 5/1/2024", "", 2, "flags and widths"},
      {"--input-format %Q date x", "", 2, "%Q is not a directive"},
      {"--input-format %d/%m/%Y% date x", "", 2, "a % at the end"},
  });
}

}  // namespace
}  // namespace daykit::host_test
