// Local midnight from Windows' own zone rules (the zone set in the system,
// with the rules it gives for the day's year), or from a fixed zone in TZ.
// The C run-time's mktime and localtime are not asked: they read TZ in a
// syntax of their own.
#include <windows.h>

#include "programs/daykit/text/local_midnight.h"

namespace daykit::host {
namespace {

const std::int64_t kEpoch = runtime::DayNumberFromCivil(1970, 1, 1);

std::int64_t SecondsOf(const SYSTEMTIME& t) {
  return (runtime::DayNumberFromCivil(t.wYear, t.wMonth, t.wDay) - kEpoch) * 86400 +
         t.wHour * 3600 + t.wMinute * 60 + t.wSecond;
}

std::string Utf8(const wchar_t* text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return {};
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
  out.resize(static_cast<std::size_t>(n - 1));
  return out;
}

}  // namespace

Midnight LocalMidnight(const runtime::CivilDay& civil, std::int64_t serial) {
  Midnight midnight;
  midnight.seconds = (serial - kEpoch) * 86400;
  if (const std::optional<runtime::FixedZone> fixed = runtime::FixedZoneOfEnvironment()) {
    midnight.zone = fixed->name;
    midnight.offset = fixed->offset;
    midnight.seconds -= fixed->offset;
    return midnight;
  }
  if (civil.year < 1601 || civil.year > 30827) return midnight;  // SYSTEMTIME's years

  DYNAMIC_TIME_ZONE_INFORMATION system{};
  TIME_ZONE_INFORMATION zone{};
  if (GetDynamicTimeZoneInformation(&system) == TIME_ZONE_ID_INVALID ||
      !GetTimeZoneInformationForYear(static_cast<USHORT>(civil.year), &system, &zone))
    return midnight;
  SYSTEMTIME local{};
  local.wYear = static_cast<WORD>(civil.year);
  local.wMonth = static_cast<WORD>(civil.month);
  local.wDay = static_cast<WORD>(civil.day);
  SYSTEMTIME utc{};
  if (!TzSpecificLocalTimeToSystemTime(&zone, &local, &utc)) return midnight;
  midnight.seconds = SecondsOf(utc);
  midnight.offset = static_cast<long>(SecondsOf(local) - midnight.seconds);
  // Bias counts minutes west of UTC, as POSIX does.
  const bool standard = midnight.offset == -(zone.Bias + zone.StandardBias) * 60L;
  midnight.zone = Utf8(standard ? zone.StandardName : zone.DaylightName);
  return midnight;
}

}  // namespace daykit::host
