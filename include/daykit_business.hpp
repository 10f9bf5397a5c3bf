// daykit_business.hpp - C++ conveniences over daykit_business.h. Header-only.
//
// A BusinessCalendar owns one DaykitBusdayCalendar and frees it; its days are
// std::chrono::sys_days and a failed call throws daykit::BusdayError carrying
// the C status, so the answers are plain values:
//
//     #include <daykit_business.hpp>
//     using namespace std::chrono;
//
//     const sys_days new_year = 2024y / January / 1;
//     const daykit::BusinessCalendar calendar("Mon Tue Wed Thu Fri", {new_year});
//     calendar.Count(new_year, 2024y / February / 1);            // 22
//     calendar.Offset(2024y / January / 5, 3);                   // 2024-01-10
//     calendar.Offset(new_year, 0, DAYKIT_ROLL_NAT);             // std::nullopt
//
// A HolidayFile reads a holiday file once (ISO lines or iCalendar, as
// daykit_business.h says) and gives the holidays of any span:
//
//     const daykit::HolidayFile file("holidays.ics");       // or throws HolidayFileError
//     const daykit::BusinessCalendar with_holidays(
//         "1111100", file.Days(2024y / January / 1, 2025y / December / 31));
//
// Link with the business library (DayKit::business in CMake, daykit-business
// in pkg-config); nothing of the editions is called.
#ifndef DAYKIT_BUSINESS_HPP
#define DAYKIT_BUSINESS_HPP

#if (defined(_MSVC_LANG) ? _MSVC_LANG : __cplusplus) < 202002L
#error "daykit_business.hpp needs C++20: compile with -std=c++20, or link DayKit::cpp in CMake"
#else

#include <array>
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "daykit.hpp"
#include "daykit_business.h"

namespace daykit {

// A status other than DAYKIT_BUSDAY_OK, with daykit_busday_message's sentence.
class BusdayError : public std::runtime_error {
 public:
  explicit BusdayError(int status)
      : std::runtime_error(daykit_busday_message(status)), status_(status) {}
  int status() const noexcept { return status_; }

 private:
  int status_;
};

// A holiday file refused by daykit_holiday_file_read: what() is its
// "FILE:LINE: reason", status() DAYKIT_BUSDAY_CANNOT_READ or _BAD_FILE.
class HolidayFileError : public std::runtime_error {
 public:
  HolidayFileError(int status, const std::string& reason)
      : std::runtime_error(reason), status_(status) {}
  int status() const noexcept { return status_; }

 private:
  int status_;
};

class HolidayFile {
 public:
  // Reads the file at `path`; throws HolidayFileError when it is refused and
  // BusdayError for other statuses (no memory).
  explicit HolidayFile(const std::string& path) {
    DaykitHolidayFile* file = nullptr;
    const int status = daykit_holiday_file_read(path.c_str(), &file);
    file_.reset(file);
    if (status == DAYKIT_BUSDAY_CANNOT_READ || status == DAYKIT_BUSDAY_BAD_FILE) {
      throw HolidayFileError(status, daykit_holiday_file_reason(file));
    }
    if (status != DAYKIT_BUSDAY_OK) throw BusdayError(status);
  }

  // The holidays from `first` to `last`, both included, ascending and
  // distinct; days outside the serial range are no holidays. Throws
  // BusdayError for a span too long to give at once.
  std::vector<std::chrono::sys_days> Days(std::chrono::sys_days first,
                                          std::chrono::sys_days last) const {
    const DaykitDateSerial low = Clamped(first), high = Clamped(last);
    if (first > last || last < ToSysDays(INT32_MIN) || first > ToSysDays(INT32_MAX)) return {};
    std::size_t count = 0;
    Check(daykit_holiday_file_days(file_.get(), low, high, nullptr, 0, &count));
    std::vector<DaykitDateSerial> serials(count);
    Check(daykit_holiday_file_days(file_.get(), low, high, serials.data(), count, &count));
    std::vector<std::chrono::sys_days> days;
    days.reserve(count);
    for (const DaykitDateSerial serial : serials) days.push_back(ToSysDays(serial));
    return days;
  }

  // No holiday lies before first or after second; second is the last day of
  // the serial range when a rule repeats without end (or ends by COUNT).
  // first > second for a file without holidays.
  std::pair<std::chrono::sys_days, std::chrono::sys_days> Extent() const {
    DaykitDateSerial first = 0, last = 0;
    Check(daykit_holiday_file_extent(file_.get(), &first, &last));
    return {ToSysDays(first), ToSysDays(last)};
  }

  // For the C calls.
  const DaykitHolidayFile* get() const noexcept { return file_.get(); }

 private:
  struct Free {
    void operator()(DaykitHolidayFile* file) const noexcept { daykit_holiday_file_free(file); }
  };

  static void Check(int status) {
    if (status != DAYKIT_BUSDAY_OK) throw BusdayError(status);
  }

  static DaykitDateSerial Clamped(std::chrono::sys_days day) {
    if (day < ToSysDays(INT32_MIN)) return INT32_MIN;
    if (day > ToSysDays(INT32_MAX)) return INT32_MAX;
    return *ToSerial(day);
  }

  std::unique_ptr<DaykitHolidayFile, Free> file_;
};

class BusinessCalendar {
 public:
  // Seven flags, Monday first, and holidays in any order (days outside the
  // serial range can never be business days and are left out).
  explicit BusinessCalendar(const std::array<bool, 7>& weekmask,
                            std::span<const std::chrono::sys_days> holidays = {}) {
    std::uint8_t flags[7];
    for (int day = 0; day < 7; ++day) flags[day] = weekmask[day] ? 1 : 0;
    Make(flags, holidays);
  }

  // A weekmask as daykit_busday_parse_weekmask reads it: "1111100",
  // "Mon Tue Wed Thu Fri".
  explicit BusinessCalendar(std::string_view weekmask = "1111100",
                            std::span<const std::chrono::sys_days> holidays = {}) {
    std::uint8_t flags[7];
    Check(daykit_busday_parse_weekmask(std::string(weekmask).c_str(), flags));
    Make(flags, holidays);
  }

  BusinessCalendar(std::string_view weekmask, std::initializer_list<std::chrono::sys_days> holidays)
      : BusinessCalendar(weekmask, std::span(holidays.begin(), holidays.size())) {}

  bool IsBusday(std::chrono::sys_days day) const {
    std::uint8_t answer = 0;
    Check(daykit_is_busday(get(), Serial(day), &answer));
    return answer != 0;
  }

  // The business days in [begin, end); negative when end < begin.
  std::int64_t Count(std::chrono::sys_days begin, std::chrono::sys_days end) const {
    std::int64_t count = 0;
    Check(daykit_busday_count(get(), Serial(begin), Serial(end), &count));
    return count;
  }

  // day rolled, then moved by offset business days; std::nullopt where the nat
  // roll gives no day. Throws for raise on a rest day and for a day beyond
  // the serial range.
  std::optional<std::chrono::sys_days> Offset(std::chrono::sys_days day, std::int64_t offset,
                                              DaykitBusdayRoll roll = DAYKIT_ROLL_RAISE) const {
    DaykitDateSerial found = 0;
    const int status = daykit_busday_offset(get(), Serial(day), offset, roll, &found);
    if (status == DAYKIT_BUSDAY_NAT) return std::nullopt;
    Check(status);
    return ToSysDays(found);
  }

  // For the C calls.
  const DaykitBusdayCalendar* get() const noexcept { return calendar_.get(); }

 private:
  struct Free {
    void operator()(DaykitBusdayCalendar* calendar) const noexcept {
      daykit_busday_calendar_free(calendar);
    }
  };

  static void Check(int status) {
    if (status != DAYKIT_BUSDAY_OK) throw BusdayError(status);
  }

  static DaykitDateSerial Serial(std::chrono::sys_days day) {
    const std::optional<DaykitDateSerial> serial = ToSerial(day);
    if (!serial) throw BusdayError(DAYKIT_BUSDAY_OUT_OF_RANGE);
    return *serial;
  }

  void Make(const std::uint8_t flags[7], std::span<const std::chrono::sys_days> holidays) {
    std::vector<DaykitDateSerial> serials;
    serials.reserve(holidays.size());
    for (const std::chrono::sys_days day : holidays) {
      if (const std::optional<DaykitDateSerial> serial = ToSerial(day)) serials.push_back(*serial);
    }
    DaykitBusdayCalendar* calendar = nullptr;
    Check(daykit_busday_calendar_new(flags, serials.data(), serials.size(), &calendar));
    calendar_.reset(calendar);
  }

  std::unique_ptr<DaykitBusdayCalendar, Free> calendar_;
};

}  // namespace daykit

#endif  // C++20
#endif  // DAYKIT_BUSINESS_HPP
