// A C++ host that includes the whole of <windows.h>, propidl.h's CADATE type
// included, beside daykit.hpp, in the order DAYKIT_HEADER_FIRST chooses.
// clang-format off: the order is the point
#if defined(DAYKIT_HEADER_FIRST)
#include <windows.h>

#include "daykit.hpp"
#else
#include <windows.h>

#include "daykit.hpp"
#endif
// clang-format on

CADATE ole_date;

std::string DayNameOf(DaykitDateSerial date) {
  return daykit::DayName(date);
}

bool BindBesideWindowsH(HMODULE library, DaykitEntryPoints& entry_points) {
  return daykit_bind_all_as(library, DAYKIT_EDITION16, 1, &entry_points) == 0;
}
