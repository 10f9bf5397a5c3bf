/*
 * Turns test text into a file on disk, and that file into day numbers a test can compare. DaysOf
 * runs the whole path: WriteFile creates the folder when needed and writes the bytes, then Read
 * loads them and lists the days. WriteFile and the final clean-up both take their path from
 * Folder, so the two must keep using it.
 */
#include "tests/business/holiday_file_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace daykit::holiday_file_test {
namespace {

const date::sys_days kOrigin = date::sys_days{date::year{1800} / 12 / 28};

// The files of this process: ctest runs the tests side by side.
std::string Folder() {
  return testing::TempDir() + "holiday_file_test_" + std::to_string(getpid());
}

struct RemoveFiles : testing::Environment {
  void TearDown() override { std::filesystem::remove_all(Folder()); }
};
// Registered during static initialization, before the tests run; googletest owns the object and
// deletes it.
testing::Environment* const kRemoveFiles = testing::AddGlobalTestEnvironment(new RemoveFiles);

}  // namespace

std::int32_t Serial(date::sys_days day) {
  // The cast is unchecked, so the day must lie within 32-bit reach of the origin.
  return static_cast<std::int32_t>((day - kOrigin).count());
}
std::int32_t Serial(date::year_month_day day) {
  return Serial(date::sys_days{day});
}

std::string Crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string WriteFile(const std::string& name, const std::string& bytes) {
  const std::string folder = Folder();
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/" + name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::vector<std::int32_t> DaysOf(const std::string& name, const std::string& text,
                                 std::int32_t first, std::int32_t last) {
  const Read read(WriteFile(name, text));
  EXPECT_EQ(read.status, DAYKIT_BUSDAY_OK) << read.Reason();
  // A refused file has already failed the test above; the empty list lets the caller go on.
  return read.status == DAYKIT_BUSDAY_OK ? read.Days(first, last) : std::vector<std::int32_t>{};
}

}  // namespace daykit::holiday_file_test
