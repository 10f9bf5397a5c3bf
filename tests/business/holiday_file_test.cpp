// Holiday files of either form through the C calls: every encoding, the form
// told by the name or the first line, files that fail to read, never end or
// come from a pipe, and the calls' conventions.
#include <date/date.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/business/holiday_file_fixture.h"

namespace daykit::holiday_file_test {
namespace {

using namespace date;

// Every form read the same in every encoding a Windows or Unix program writes.
TEST(HolidayFile, ReadsEveryEncoding) {
  const std::string iso = "# holidays\n2024-01-01\n2024-12-25\n";
  const std::string ics =
      "BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART;VALUE=DATE:20240101\n"
      "RDATE;VALUE=DATE:20241225\nSUMMARY:Neujahr / Noël\nEND:VEVENT\n"
      "END:VCALENDAR\n";
  const auto crlf = [](std::string text) {
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) {
      text.insert(at, 1, '\r');
    }
    return text;
  };
  const auto utf16 = [](const std::string& text, bool big) {
    std::string out = big ? "\xFE\xFF" : "\xFF\xFE";
    for (std::size_t at = 0; at < text.size();) {
      // Decode the UTF-8 character at `at`.
      const auto c0 = static_cast<unsigned char>(text[at]);
      std::uint32_t c = c0;
      std::size_t length = 1;
      if (c0 >= 0xE0) {
        c = (c0 & 0x0F) << 12 | (text[at + 1] & 0x3F) << 6 | (text[at + 2] & 0x3F);
        length = 3;
      } else if (c0 >= 0xC0) {
        c = (c0 & 0x1F) << 6 | (text[at + 1] & 0x3F);
        length = 2;
      }
      at += length;
      const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
      out += big ? std::string{hi, lo} : std::string{lo, hi};
    }
    return out;
  };
  const std::vector<std::int32_t> want = {Serial(2024_y / 1 / 1), Serial(2024_y / 12 / 25)};
  for (const auto& [name, text] : {std::pair{"h.txt", iso}, std::pair{"h.ics", ics}}) {
    for (const std::string& bytes :
         {text, crlf(text), "\xEF\xBB\xBF" + text, "\xEF\xBB\xBF" + crlf(text),
          utf16(crlf(text), false), utf16(text, true)}) {
      EXPECT_EQ(DaysOf(name, bytes), want) << name << " " << bytes.substr(0, 6);
    }
    // Without a mark UTF-16 is refused, with advice; a broken one too.
    const std::string plain = WriteFile(name, utf16(text, false).substr(2));
    EXPECT_EQ(Read(plain).Reason(),
              plain +
                  ": is UTF-16 text without a byte-order mark, which is not read: save it as UTF-8 "
                  "(in Notepad: Save As, Encoding UTF-8)");
    // Cut inside the first character of line 2.
    const std::string cut = WriteFile(name, utf16(text, false).substr(0, 2 * text.find('\n') + 5));
    EXPECT_EQ(Read(cut).Reason(),
              cut + ":2: is not UTF-16 here, as its byte-order mark says: save the file as UTF-8");
  }
}

// The form is told by the name or by the first line; a file that cannot be
// read says why, and one that never ends is refused past the bound.
TEST(HolidayFile, ChoosesTheFormAndNamesUnreadableFiles) {
  const std::string calendar = Crlf({"BEGIN:VCALENDAR", "BEGIN:VEVENT",
                                     "DTSTART;VALUE=DATE:20240102", "END:VEVENT", "END:VCALENDAR"});
  for (const std::string name : {"a.ICS", "b.txt", "e.txt"}) {
    EXPECT_EQ(DaysOf(name, (name == "e.txt" ? "\xEF\xBB\xBF" : "") + calendar),
              std::vector<std::int32_t>{Serial(2024_y / January / 2)});
  }
  EXPECT_EQ(Read(WriteFile("c.ics", "2024-01-02\n")).status, DAYKIT_BUSDAY_BAD_FILE);
  EXPECT_EQ(DaysOf("d.txt", "2024-01-02\n").size(), 1u);
  const std::string folder = WriteFile("folder.txt", "");
  std::filesystem::remove(folder);
  std::filesystem::create_directory(folder);
  const std::string missing = folder + "/missing.txt";
  const std::string big =
      WriteFile("big.txt", std::string(DAYKIT_HOLIDAY_FILE_MAX_BYTES + 1, '\n'));
  struct Case {
    std::string path;
    int status;
    std::string reason;
  };
  const std::string too_large = ": is larger than 16777216 bytes, the most a holiday file may hold";
  const Case cases[] = {
      {missing, DAYKIT_BUSDAY_CANNOT_READ, missing + ": cannot be read: No such file or directory"},
      {folder, DAYKIT_BUSDAY_CANNOT_READ, folder + ": cannot be read: Is a directory"},
      // A read error is no end of the file.
      {"/proc/self/mem", DAYKIT_BUSDAY_CANNOT_READ,
       "/proc/self/mem: cannot be read: Input/output error"},
      {big, DAYKIT_BUSDAY_BAD_FILE, big + too_large},
      {"/dev/zero", DAYKIT_BUSDAY_BAD_FILE, "/dev/zero" + too_large},
      {"/dev/urandom", DAYKIT_BUSDAY_BAD_FILE, "/dev/urandom" + too_large},
  };
  for (const Case& c : cases) {
    const Read read(c.path);
    EXPECT_EQ(read.status, c.status) << c.path;
    EXPECT_EQ(read.Reason(), c.reason);
    DaykitDateSerial first = 0, last = 0;
    EXPECT_EQ(daykit_holiday_file_extent(read.file, &first, &last), DAYKIT_BUSDAY_BAD_FILE);
  }
  std::filesystem::remove(folder);
  std::filesystem::remove(big);
}

// A pipe, as a shell's <(...) hands one over, is read like a file.
TEST(HolidayFile, ReadsFromAPipe) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  std::thread writer([&] {
    const std::string text = "2024-01-01\n2024-12-25\n";
    // In pieces, as a slow program writes.
    for (const char c : text) {
      if (write(ends[1], &c, 1) != 1) break;
    }
    close(ends[1]);
  });
  const Read read("/dev/fd/" + std::to_string(ends[0]));
  writer.join();
  close(ends[0]);
  ASSERT_EQ(read.status, DAYKIT_BUSDAY_OK) << read.Reason();
  EXPECT_EQ(read.Days(INT32_MIN, INT32_MAX),
            (std::vector<std::int32_t>{Serial(2024_y / 1 / 1), Serial(2024_y / 12 / 25)}));
}

// The calls refuse what they cannot use and write nothing when they fail.
TEST(HolidayFile, CallsKeepTheirConventions) {
  const Read read(WriteFile("h.txt", "2024-01-01\n2024-01-02\n"));
  DaykitHolidayFile* file = nullptr;
  EXPECT_EQ(daykit_holiday_file_read(nullptr, &file), DAYKIT_BUSDAY_BAD_ARGUMENT);
  EXPECT_EQ(daykit_holiday_file_read("h.txt", nullptr), DAYKIT_BUSDAY_BAD_ARGUMENT);
  EXPECT_EQ(file, nullptr);
  std::size_t count = 99;
  DaykitDateSerial days[2] = {7, 7};
  EXPECT_EQ(daykit_holiday_file_days(nullptr, 0, 1, nullptr, 0, &count),
            DAYKIT_BUSDAY_BAD_ARGUMENT);
  EXPECT_EQ(daykit_holiday_file_days(read.file, 0, 1, nullptr, 0, nullptr),
            DAYKIT_BUSDAY_BAD_ARGUMENT);
  EXPECT_EQ(daykit_holiday_file_days(read.file, 0, 1, nullptr, 1, &count),
            DAYKIT_BUSDAY_BAD_ARGUMENT);
  EXPECT_EQ(daykit_holiday_file_days(read.file, INT32_MIN, INT32_MAX, days, 1, &count),
            DAYKIT_BUSDAY_SHORT_BUFFER);
  EXPECT_EQ(count, 99u);
  EXPECT_EQ(days[0], 7);
  EXPECT_EQ(daykit_holiday_file_days(read.file, 5, 4, days, 0, &count), DAYKIT_BUSDAY_OK);
  EXPECT_EQ(count, 0u);
  DaykitDateSerial first = 0, last = 0;
  EXPECT_EQ(daykit_holiday_file_extent(read.file, &first, &last), DAYKIT_BUSDAY_OK);
  EXPECT_EQ(first, Serial(2024_y / 1 / 1));
  EXPECT_EQ(last, Serial(2024_y / 1 / 2));
  EXPECT_EQ(daykit_holiday_file_extent(read.file, nullptr, &last), DAYKIT_BUSDAY_BAD_ARGUMENT);
  EXPECT_STREQ(daykit_holiday_file_reason(nullptr), "");
  EXPECT_STREQ(daykit_holiday_file_reason(read.file), "");
  daykit_holiday_file_free(nullptr);
  const Read refused(WriteFile("bad.txt", "2024-02-30\n"));
  EXPECT_EQ(daykit_holiday_file_days(refused.file, 0, 1, nullptr, 0, &count),
            DAYKIT_BUSDAY_BAD_FILE);
  const Read empty(WriteFile("empty.txt", "# none\n"));
  EXPECT_EQ(daykit_holiday_file_extent(empty.file, &first, &last), DAYKIT_BUSDAY_OK);
  EXPECT_GT(first, last);
}

}  // namespace
}  // namespace daykit::holiday_file_test
