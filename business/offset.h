// Rolling a day onto a business day and moving it by business days: the one
// implementation behind daykit_busday_offset and its array form.
//
// Both work on business ranks (calendar.h): the first business day on or
// after a day that is not one has that day's rank, the last one before it the
// rank less one, and N business days later is the rank plus N. Days are 64-bit
// throughout; the rolled day and the day returned must both lie within
// int32_t, so a roll past an end is out of range even where the offset would
// come back (the days between them lie within the two).
#pragma once

#include <cstdint>

#include "business/calendar.h"

namespace daykit::business {

bool IsKnownRoll(DaykitBusdayRoll roll);

// The business rank of the day a roll lands on, for a day that is not a
// business day and has business rank `rank`; -1 (never a rank) for raise and
// nat. Out of line: only the days a roll moves take it.
std::int64_t RolledRank(const DaykitBusdayCalendar& calendar, DaykitDateSerial day,
                        DaykitBusdayRoll roll, std::int64_t rank);

// daykit_busday_offset for a known roll, kForward telling whether it is
// DAYKIT_ROLL_FORWARD: its status, and *result on DAYKIT_BUSDAY_OK. Rolling
// forward keeps the day's rank, so that case has no branch on the day (a
// compiler reorders a run-time test of the roll and of the day as it likes).
template <bool kForward>
int OffsetDayRolling(const DaykitBusdayCalendar& calendar, DaykitDateSerial day,
                     std::int64_t offset, DaykitBusdayRoll roll, DaykitDateSerial* result) {
  const RankedDay start = RankDay(calendar, day);
  std::int64_t rank = start.rank;
  if constexpr (!kForward) {
    if (!start.business) {
      rank = RolledRank(calendar, day, roll, rank);
      if (rank < 0) {
        return roll == DAYKIT_ROLL_NAT ? DAYKIT_BUSDAY_NAT : DAYKIT_BUSDAY_NOT_BUSINESS_DAY;
      }
    }
  }
  // Only a day that rolls can roll past an end; an offset of 0 gives the
  // rolled day itself, which BusinessDayAt checks.
  if (!start.business && offset != 0) {
    const std::int64_t rolled = DayOfBusinessRank(calendar, rank);
    if (rolled < INT32_MIN || rolled > INT32_MAX) return DAYKIT_BUSDAY_OUT_OF_RANGE;
  }
  return BusinessDayAt(calendar, rank, offset, result);
}

}  // namespace daykit::business
