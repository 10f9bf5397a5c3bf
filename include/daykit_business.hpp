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
//     // Over spans, element i of the result for element i of the arguments:
//     const std::vector<sys_days> starts = {new_year, 2024y / March / 1};
//     const std::vector<sys_days> ends = {2024y / February / 1, 2024y / April / 1};
//     std::vector<std::int64_t> counts(starts.size());
//     calendar.Count(starts, ends, counts);                       // {22, 21}
//
// and as a spreadsheet counts (NETWORKDAYS.INTL, WORKDAY.INTL), from its
// weekend argument:
//
//     const daykit::BusinessCalendar sheet(daykit::WeekendCode(11), {new_year});
//     sheet.NetworkDays(new_year, 2024y / January / 31);         // 26
//     sheet.WorkDay(2024y / January / 6, 1);                     // 2024-01-08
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

// A status other than DAYKIT_BUSDAY_OK, with daykit_busday_message's sentence;
// from a call over spans, the index of the element refused (else npos).
class BusdayError : public std::runtime_error {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  explicit BusdayError(int status, std::size_t index = npos)
      : std::runtime_error(daykit_busday_message(status)), status_(status), index_(index) {}
  int status() const noexcept { return status_; }
  std::size_t index() const noexcept { return index_; }

 private:
  int status_;
  std::size_t index_;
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
namespace business_detail {

inline std::array<bool, 7> Week(int status, const std::uint8_t flags[7]) {
  if (status != DAYKIT_BUSDAY_OK) throw BusdayError(status);
  std::array<bool, 7> week{};
  for (int day = 0; day < 7; ++day) week[day] = flags[day] != 0;
  return week;
}

}  // namespace business_detail

// The working week of a spreadsheet's weekend argument, for
// BusinessCalendar's first constructor: a code 1 (Saturday and Sunday) .. 7
// (Friday and Saturday), 11 (Sunday) .. 17 (Saturday), or seven 0 and 1 from
// Monday, 1 a rest day ("0000011"). Throws BusdayError for another.
inline std::array<bool, 7> WeekendCode(int code) {
  std::uint8_t flags[7];
  return business_detail::Week(daykit_busday_weekend_code(code, flags), flags);
}

inline std::array<bool, 7> WeekendDays(std::string_view rest_days) {
  std::uint8_t flags[7];
  return business_detail::Week(daykit_busday_parse_weekend(std::string(rest_days).c_str(), flags),
                               flags);
}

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
  BusinessCalendar(const std::array<bool, 7>& weekmask,
                   std::initializer_list<std::chrono::sys_days> holidays)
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

  // The business days from start to end, both included; negative when end <
  // start.
  std::int64_t NetworkDays(std::chrono::sys_days start, std::chrono::sys_days end) const {
    std::int64_t count = 0;
    Check(daykit_networkdays(get(), Serial(start), Serial(end), &count));
    return count;
  }

  // start for days = 0, else the days-th business day after start (before it
  // when days < 0), start not counted. Throws for a day beyond the serial
  // range.
  std::chrono::sys_days WorkDay(std::chrono::sys_days start, std::int64_t days) const {
    DaykitDateSerial found = 0;
    Check(daykit_workday(get(), Serial(start), days, &found));
    return ToSysDays(found);
  }

  // The same over spans, element i of the result for element i of each
  // argument: spans of one size (else BusdayError DAYKIT_BUSDAY_BAD_ARGUMENT),
  // answered in blocks through the C array calls with nothing allocated. A
  // day outside the serial range or a refused element throws BusdayError
  // with its index; the results before it are written.
  void IsBusday(std::span<const std::chrono::sys_days> days, std::span<bool> out) const {
    SameSizes(days.size(), {out.size()});
    InBlocks(days.size(), [&](std::size_t first, std::size_t n) {
      DaykitDateSerial serials[kBlock];
      std::uint8_t answers[kBlock];
      ToSerials(days.subspan(first, n), serials, first);
      Check(daykit_is_busday_array(get(), serials, n, answers, nullptr));
      for (std::size_t i = 0; i < n; ++i) out[first + i] = answers[i] != 0;
    });
  }

  void Count(std::span<const std::chrono::sys_days> begins,
             std::span<const std::chrono::sys_days> ends, std::span<std::int64_t> out) const {
    SameSizes(begins.size(), {ends.size(), out.size()});
    InBlocks(begins.size(), [&](std::size_t first, std::size_t n) {
      DaykitDateSerial from[kBlock], to[kBlock];
      ToSerials(begins.subspan(first, n), from, first);
      ToSerials(ends.subspan(first, n), to, first);
      Check(daykit_busday_count_array(get(), from, to, n, out.data() + first, nullptr));
    });
  }

  void Offset(std::span<const std::chrono::sys_days> days, std::span<const std::int64_t> offsets,
              std::span<std::optional<std::chrono::sys_days> > out,
              DaykitBusdayRoll roll = DAYKIT_ROLL_RAISE) const {
    SameSizes(days.size(), {offsets.size(), out.size()});
    InBlocks(days.size(), [&](std::size_t first, std::size_t n) {
      DaykitDateSerial serials[kBlock], found[kBlock];
      std::uint8_t has_day[kBlock];
      ToSerials(days.subspan(first, n), serials, first);
      std::size_t refused = 0;
      const int status = daykit_busday_offset_array(get(), serials, offsets.data() + first, n, roll,
                                                    found, has_day, &refused);
      for (std::size_t i = 0; i < refused; ++i) {
        out[first + i] = has_day[i] ? std::optional(ToSysDays(found[i])) : std::nullopt;
      }
      Check(status, first + refused);
    });
  }

  // For the C calls.
  const DaykitBusdayCalendar* get() const noexcept { return calendar_.get(); }

 private:
  static constexpr std::size_t kBlock = 256;  // elements converted at a time, on the stack
  struct Free {
    void operator()(DaykitBusdayCalendar* calendar) const noexcept {
      daykit_busday_calendar_free(calendar);
    }
  };

  static void Check(int status, std::size_t index = BusdayError::npos) {
    if (status != DAYKIT_BUSDAY_OK) throw BusdayError(status, index);
  }

  static void SameSizes(std::size_t size, std::initializer_list<std::size_t> others) {
    for (const std::size_t other : others) {
      if (other != size) throw BusdayError(DAYKIT_BUSDAY_BAD_ARGUMENT);
    }
  }

  // each(first, n) for consecutive blocks of at most kBlock of n elements.
  template <class Each>
  static void InBlocks(std::size_t size, Each each) {
    for (std::size_t first = 0; first < size; first += kBlock) {
      each(first, size - first < kBlock ? size - first : kBlock);
    }
  }

  // The serials of days, whose first is element `first` of its span.
  static void ToSerials(std::span<const std::chrono::sys_days> days, DaykitDateSerial* serials,
                        std::size_t first) {
    for (std::size_t i = 0; i < days.size(); ++i) {
      const std::optional<DaykitDateSerial> serial = ToSerial(days[i]);
      if (!serial) throw BusdayError(DAYKIT_BUSDAY_OUT_OF_RANGE, first + i);
      serials[i] = *serial;
    }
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
