// Loading the business-calendar library at run time, as the editions are
// loaded: beside this program, then from ../lib, then the system's search.
#pragma once

#include <string>
#include <type_traits>

#include "daykit_business.h"
#include "programs/daykit/failure.h"

namespace daykit::host {

struct BusinessLibrary {
  std::string path;  // the file that was loaded
  decltype(&daykit_busday_calendar_new) calendar_new = nullptr;
  decltype(&daykit_busday_calendar_free) calendar_free = nullptr;
  decltype(&daykit_is_busday) is_busday = nullptr;
  decltype(&daykit_busday_count) count = nullptr;
  decltype(&daykit_busday_offset) offset = nullptr;
  decltype(&daykit_busday_parse_weekmask) parse_weekmask = nullptr;
  decltype(&daykit_busday_parse_roll) parse_roll = nullptr;
  decltype(&daykit_busday_message) message = nullptr;
  decltype(&daykit_busday_weekend_code) weekend_code = nullptr;
  decltype(&daykit_busday_parse_weekend) parse_weekend = nullptr;
  decltype(&daykit_networkdays) networkdays = nullptr;
  decltype(&daykit_workday) workday = nullptr;
  decltype(&daykit_holiday_file_read) holiday_file_read = nullptr;
  decltype(&daykit_holiday_file_reason) holiday_file_reason = nullptr;
  decltype(&daykit_holiday_file_extent) holiday_file_extent = nullptr;
  decltype(&daykit_holiday_file_days) holiday_file_days = nullptr;
  decltype(&daykit_holiday_file_free) holiday_file_free = nullptr;
};

// The library's file name on this platform.
std::string BusinessFileName();

// Throws LibraryError with one line when no file loads or a call does not
// bind. The library stays loaded until the process exits.
BusinessLibrary OpenBusinessLibrary();

// Binds every call through `find` (a name to its address, or null); throws
// LibraryError naming the first that is missing.
template <typename Find>
void BindBusinessCalls(BusinessLibrary& library, Find find) {
  const auto bind = [&](auto& entry, const char* name) {
    void* address = find(name);
    if (address == nullptr) throw LibraryError(library.path + " lacks the call " + name);
    entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(address);
  };
  bind(library.calendar_new, "daykit_busday_calendar_new");
  bind(library.calendar_free, "daykit_busday_calendar_free");
  bind(library.is_busday, "daykit_is_busday");
  bind(library.count, "daykit_busday_count");
  bind(library.offset, "daykit_busday_offset");
  bind(library.parse_weekmask, "daykit_busday_parse_weekmask");
  bind(library.parse_roll, "daykit_busday_parse_roll");
  bind(library.message, "daykit_busday_message");
  bind(library.weekend_code, "daykit_busday_weekend_code");
  bind(library.parse_weekend, "daykit_busday_parse_weekend");
  bind(library.networkdays, "daykit_networkdays");
  bind(library.workday, "daykit_workday");
  bind(library.holiday_file_read, "daykit_holiday_file_read");
  bind(library.holiday_file_reason, "daykit_holiday_file_reason");
  bind(library.holiday_file_extent, "daykit_holiday_file_extent");
  bind(library.holiday_file_days, "daykit_holiday_file_days");
  bind(library.holiday_file_free, "daykit_holiday_file_free");
}

}  // namespace daykit::host
