// The holiday-file reader with any bytes, read as ISO lines or as iCalendar,
// and asked for any span: a refusal is one "FILE[:LINE]: reason" line; the
// days are ascending, distinct, inside the span and the file's extent, and a
// span's days are the wider span's days cut to it; no call crashes or hangs.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "business/holidays/holiday_file.h"
#include "fuzz/fuzz_input.h"

namespace {

using daykit::fuzz::ByteReader;

// One call into an array that holds any answer.
std::vector<DaykitDateSerial> Days(const DaykitHolidayFile& file, std::int64_t first,
                                   std::int64_t last, int& status) {
  std::size_t count = 0;
  const auto a = static_cast<DaykitDateSerial>(first), b = static_cast<DaykitDateSerial>(last);
  std::vector<DaykitDateSerial> days(DAYKIT_HOLIDAY_DAYS_MAX);
  status = daykit_holiday_file_days(&file, a, b, days.data(), days.size(), &count);
  days.resize(status == DAYKIT_BUSDAY_OK ? count : 0);
  return days;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteReader in{data, size};
  const std::uint8_t form = in.Byte();
  const std::int32_t first = in.Int32();
  // Mostly spans of up to 180 years; now and then one of millions of years.
  const std::int64_t width = (form & 2) != 0 ? in.Raw<std::uint32_t>() : in.Raw<std::uint16_t>();
  const std::string name = (form & 1) != 0 ? "fuzz.ics" : "fuzz.txt";
  const std::string bytes(reinterpret_cast<const char*>(data) + std::min(in.at, size),
                          size - std::min(in.at, size));
  DaykitHolidayFile file;
  const int read = daykit::business::ReadHolidayBytes(bytes, name.c_str(), file);
  if (read != DAYKIT_BUSDAY_OK) {
    FUZZ_REQUIRE(read == DAYKIT_BUSDAY_BAD_FILE, "a refusal is BAD_FILE");
    FUZZ_REQUIRE(file.reason.rfind(name + ":", 0) == 0,
                 "the reason names the file: " + file.reason);
    FUZZ_REQUIRE(file.reason.find('\n') == std::string::npos, "the reason is one line");
    return 0;
  }
  FUZZ_REQUIRE(file.reason.empty(), "a file read has no reason");
  const std::int64_t last = std::min<std::int64_t>(std::int64_t{first} + width, INT32_MAX);
  int status = 0;
  const std::vector<DaykitDateSerial> days = Days(file, first, last, status);
  FUZZ_REQUIRE(status == DAYKIT_BUSDAY_OK || status == DAYKIT_BUSDAY_SPAN_TOO_LONG,
               "a span is answered or too long");
  if (status != DAYKIT_BUSDAY_OK) return 0;
  for (std::size_t k = 0; k < days.size(); ++k) {
    FUZZ_REQUIRE(days[k] >= first && days[k] <= last, "a day inside the span");
    FUZZ_REQUIRE(days[k] >= file.first && days[k] <= file.last, "a day inside the extent");
    FUZZ_REQUIRE(k == 0 || days[k - 1] < days[k], "ascending and distinct");
  }
  // The first half of the span gives the days of the whole cut to it.
  const std::int64_t middle = first + (last - first) / 2;
  const std::vector<DaykitDateSerial> half = Days(file, first, middle, status);
  FUZZ_REQUIRE(status == DAYKIT_BUSDAY_OK, "a shorter span is answered");
  const auto cut = std::upper_bound(days.begin(), days.end(), middle);
  FUZZ_REQUIRE(std::equal(half.begin(), half.end(), days.begin(), cut), "a span's days are cut");
  return 0;
}
