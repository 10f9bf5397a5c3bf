/*
 * Reads the visibility flag of the process's own window station, counting a null handle or a
 * failed query as visible.
 */
#include "runtime/platform/window_station.h"

#include <windows.h>

namespace daykit::runtime {

bool WindowStationVisible() {
  HWINSTA station = GetProcessWindowStation();
  USEROBJECTFLAGS flags{};
  DWORD needed = 0;
  if (station == nullptr ||
      !GetUserObjectInformationW(station, UOI_FLAGS, &flags, sizeof flags, &needed))
    return true;
  return (flags.dwFlags & WSF_VISIBLE) != 0;
}

}  // namespace daykit::runtime
