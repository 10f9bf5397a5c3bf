// daykit.hpp in a host whose <windows.h> defines min and max as macros, as
// the Windows SDK's does for C++ unless NOMINMAX is defined (compiled only).
// The standard headers come first: they would undefine the macros.
#include <chrono>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

// clang-format off: the macros must come between the two
#define max(a, b) (((a) > (b)) ? (a) : (b))
#define min(a, b) (((a) < (b)) ? (a) : (b))
#include "daykit.hpp"
// clang-format on

std::optional<DaykitDateSerial> EpochSerial() {
  return daykit::ToSerial(daykit::kSerialEpoch);
}
