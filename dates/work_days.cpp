// Working-day counts and the next business day.
#include "dates/dates.h"

namespace daykit::dates {
namespace {

// A multiple of 7 above 2^31: adding it makes every serial non-negative and
// keeps its weekday.
constexpr std::int64_t kWeekAlignedShift = std::int64_t{7} * 306'783'379;

// Days x in [0, n) whose weekday is Tuesday to Saturday (2 .. 6), for n >= 0:
// five per whole week, and of a partial week the residues from 2 on.
std::int64_t CountedBefore(std::int64_t n) {
  const std::int64_t rest = n % 7;
  return 5 * (n / 7) + (rest > 2 ? rest - 2 : 0);
}

}  // namespace

std::int16_t WorkDays(DateSerial first, DateSerial last, Flag today) noexcept {
  if (today != 0) last = runtime::TODAY();
  if (first > last) return 0;
  // The same count as visiting each day and adding 1 to a short for every one
  // that is neither Sunday nor Monday, wrap included, without the visits.
  const std::int64_t count =
      CountedBefore(static_cast<std::int64_t>(last) + kWeekAlignedShift + 1) -
      CountedBefore(static_cast<std::int64_t>(first) + kWeekAlignedShift);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(count));  // modulo 65536
}

DateSerial BDate(DateSerial date, std::int16_t days, Flag next_day) noexcept {
  const DateSerial x = runtime::AddDays(date, next_day != 0 ? 1 : days);
  // Forward past a weekend: Saturday to Monday, Sunday to Monday. The latest
  // serial is a Monday, so this step never passes it.
  const int w = runtime::Weekday(x);
  return runtime::AddDays(x, (w == 6) * 2 + (w == 0));
}

}  // namespace daykit::dates
