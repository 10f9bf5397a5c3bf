/*
 * Wraps the business library's holiday file. The constructor reads the file once and keeps its
 * handle and extent; Between then queries the handle, and a span it refuses can be worded with
 * TooLong.
 */
#include "programs/daykit/holidays/holiday_file.h"

#include <algorithm>

#include "programs/daykit/failure.h"
#include "programs/daykit/text/date_text.h"

namespace daykit::host {

HolidayFile::HolidayFile(const BusinessLibrary& library, const std::string& path)
    : library_(&library), path_(path), file_(nullptr, Free{&library}) {
  DaykitHolidayFile* file = nullptr;
  const int status = library.holiday_file_read(path.c_str(), &file);
  // Owned before the status is looked at, so that the throws below still free it; the reason is
  // also read from this handle.
  file_.reset(file);
  if (status == DAYKIT_BUSDAY_CANNOT_READ || status == DAYKIT_BUSDAY_BAD_FILE) {
    throw UsageError(library.holiday_file_reason(file));
  }
  if (status != DAYKIT_BUSDAY_OK) throw UsageError(path + ": " + library.busday_message(status));
  DaykitDateSerial first = 0, last = 0;
  library.holiday_file_extent(file, &first, &last);
  first_ = first;
  last_ = last;
}

bool HolidayFile::Between(std::int64_t first, std::int64_t last,
                          std::vector<std::int32_t>& days) const {
  // Clamped first, because the casts below would wrap a wider value.
  first = std::max<std::int64_t>(first, INT32_MIN);
  last = std::min<std::int64_t>(last, INT32_MAX);
  days.clear();
  if (first > last) return true;
  const auto a = static_cast<DaykitDateSerial>(first), b = static_cast<DaykitDateSerial>(last);
  std::size_t count = 0;
  // Asked twice: without a buffer for the count alone, then with `days` sized to that count.
  int status = library_->holiday_file_days(file_.get(), a, b, nullptr, 0, &count);
  if (status == DAYKIT_BUSDAY_OK) {
    days.resize(count);
    status = library_->holiday_file_days(file_.get(), a, b, days.data(), count, &count);
  }
  if (status == DAYKIT_BUSDAY_SPAN_TOO_LONG) return false;
  if (status != DAYKIT_BUSDAY_OK) throw UsageError(path_ + ": " + library_->busday_message(status));
  return true;
}

std::string HolidayFile::TooLong(std::int64_t first, std::int64_t last) const {
  return path_ + ": from " + IsoDate(first) + " to " + IsoDate(last) + ", " +
         library_->busday_message(DAYKIT_BUSDAY_SPAN_TOO_LONG);
}

}  // namespace daykit::host
