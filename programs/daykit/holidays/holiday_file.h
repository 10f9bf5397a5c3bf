// A holiday file for the business-day commands, read by the business
// library: the program asks it for the holidays of the days its queries
// reach, and turns its refusals into the command's errors.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "programs/daykit/loading/business_library.h"

namespace daykit::host {

class HolidayFile {
 public:
  // Throws UsageError with the library's "FILE:LINE: reason".
  HolidayFile(const BusinessLibrary& library, const std::string& path);

  // No holiday lies outside [First(), Last()]; Last() is INT32_MAX when a
  // rule repeats without end (or ends by COUNT), and First() > Last() for a
  // file without holidays.
  std::int64_t First() const { return first_; }
  std::int64_t Last() const { return last_; }

  // The holidays from `first` to `last`, ascending; false when the span holds
  // more than the library gives at once. Throws UsageError for other faults.
  bool Between(std::int64_t first, std::int64_t last, std::vector<std::int32_t>& days) const;

  // The message for a span that Between refused.
  std::string TooLong(std::int64_t first, std::int64_t last) const;

 private:
  struct Free {
    const BusinessLibrary* library;
    void operator()(DaykitHolidayFile* file) const { library->holiday_file_free(file); }
  };

  const BusinessLibrary* library_;
  std::string path_;
  std::unique_ptr<DaykitHolidayFile, Free> file_;
  std::int64_t first_ = 0, last_ = -1;
};

}  // namespace daykit::host
