/*
 * Turns a TZ text into a name and a constant offset in seconds east of UTC, or nothing. The UTC
 * and GMT spellings are settled first; other text goes through one left-to-right scan, whose
 * position moves past the name, sign, hours, minutes and seconds in turn. On Windows a second
 * entry point feeds the process's own TZ through the same parser.
 */
#include "runtime/values/fixed_zone.h"

#include <cstddef>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace daykit::runtime {
namespace {

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Up to two digits at `at`, moving past them; -1 when there are none.
int ReadTwoDigits(std::string_view text, std::size_t& at) {
  if (at >= text.size() || !IsDigit(text[at])) return -1;
  int value = text[at++] - '0';
  if (at < text.size() && IsDigit(text[at])) value = value * 10 + (text[at++] - '0');
  return value;
}

}  // namespace

std::optional<FixedZone> FixedZoneOf(std::string_view tz) {
  if (tz.empty()) return FixedZone{"UTC", 0};
  std::string_view file = tz;
  if (file.front() == ':') file.remove_prefix(1);
  if (file.substr(0, 4) == "Etc/") file.remove_prefix(4);
  if (file == "UTC" || file == "GMT") return FixedZone{std::string(file), 0};

  // The scan reads tz, not file, so a leading ':' or "Etc/" passes only before UTC or GMT:
  // ":JST-9" gives an empty name here and is refused.
  std::size_t at = 0;
  std::string name;
  if (tz.front() == '<') {
    const std::size_t close = tz.find('>');
    if (close == std::string_view::npos) return std::nullopt;
    name = std::string(tz.substr(1, close - 1));
    for (char c : name) {
      if (!IsLetter(c) && !IsDigit(c) && c != '+' && c != '-') return std::nullopt;
    }
    at = close + 1;
  } else {
    while (at < tz.size() && IsLetter(tz[at])) ++at;
    name = std::string(tz.substr(0, at));
  }
  if (name.size() < 3) return std::nullopt;

  int sign = 1;
  if (at < tz.size() && (tz[at] == '+' || tz[at] == '-')) sign = tz[at++] == '-' ? -1 : 1;
  const int hours = ReadTwoDigits(tz, at);
  if (hours < 0 || hours > 24) return std::nullopt;
  int minutes = 0, seconds = 0;
  if (at < tz.size() && tz[at] == ':') {
    ++at;
    minutes = ReadTwoDigits(tz, at);
    if (minutes < 0 || minutes > 59) return std::nullopt;
    if (at < tz.size() && tz[at] == ':') {
      ++at;
      seconds = ReadTwoDigits(tz, at);
      if (seconds < 0 || seconds > 59) return std::nullopt;
    }
  }
  if (at != tz.size()) return std::nullopt;  // a daylight part, or anything else
  // POSIX counts west of Greenwich: JST-9 is nine hours east.
  return FixedZone{name, -sign * (hours * 3600L + minutes * 60L + seconds)};
}

#if defined(_WIN32)
std::optional<FixedZone> FixedZoneOfEnvironment() {
  char value[64];
  // An empty TZ also returns length 0, so only the last error tells it from an unset one; clearing
  // it first keeps a stale code from making an empty TZ, which means UTC, look unset.
  SetLastError(ERROR_SUCCESS);
  const DWORD n = GetEnvironmentVariableA("TZ", value, sizeof value);
  if (n == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
  if (n >= sizeof value) return std::nullopt;  // longer than any fixed zone worth reading
  return FixedZoneOf(std::string_view(value, n));
}
#endif

}  // namespace daykit::runtime
