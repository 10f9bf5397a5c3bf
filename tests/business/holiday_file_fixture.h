// What the holiday-file tests share: their files, written into a folder of
// this process's own and removed at the end, and a file read through the C
// calls. Days are DayKit day numbers, from the date library's days.
#pragma once

#include <date/date.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "daykit_business.h"

namespace daykit::holiday_file_test {

std::int32_t Serial(date::sys_days day);
std::int32_t Serial(date::year_month_day day);

// Joins lines with CRLF, as the format has it.
std::string Crlf(const std::vector<std::string>& lines);

// Writes `bytes` to the file `name` of this process's folder; its path.
std::string WriteFile(const std::string& name, const std::string& bytes);

// A file read through the C calls, freed when it goes.
struct Read {
  explicit Read(const std::string& path) { status = daykit_holiday_file_read(path.c_str(), &file); }
  ~Read() { daykit_holiday_file_free(file); }
  Read(const Read&) = delete;
  Read& operator=(const Read&) = delete;

  std::string Reason() const { return daykit_holiday_file_reason(file); }

  // The days of [first, last], asking for their number first.
  std::vector<std::int32_t> Days(std::int32_t first, std::int32_t last) const {
    std::size_t count = 0;
    EXPECT_EQ(daykit_holiday_file_days(file, first, last, nullptr, 0, &count), DAYKIT_BUSDAY_OK);
    std::vector<std::int32_t> days(count);
    std::size_t written = 0;
    EXPECT_EQ(daykit_holiday_file_days(file, first, last, days.data(), count, &written),
              DAYKIT_BUSDAY_OK);
    EXPECT_EQ(written, count);
    return days;
  }

  int status = -1;
  DaykitHolidayFile* file = nullptr;
};

// The days of [first, last] of `text` read as the file `name`.
std::vector<std::int32_t> DaysOf(const std::string& name, const std::string& text,
                                 std::int32_t first = INT32_MIN, std::int32_t last = INT32_MAX);

}  // namespace daykit::holiday_file_test
