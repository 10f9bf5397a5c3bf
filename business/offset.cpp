// Rolling a day onto a business day, and moving it by business days.
//
// Both work on business ranks (calendar.h): the first business day on or
// after a day that is not one has that day's rank, the last one before it the
// rank less one, and N business days later is the rank plus N. Days are 64-bit
// throughout; the rolled day and the day returned must both lie within
// int32_t, so a roll past an end is out of range even where the offset would
// come back (the days between them lie within the two).
#include <cstring>

#include "business/calendar.h"
#include "runtime/values/day_number.h"

namespace {

using daykit::business::DayOfBusinessRank;

// Business days in the whole int32_t range are fewer than 2^32, so an offset
// beyond this leaves the range from any start.
constexpr std::int64_t kOffsetLimit = std::int64_t{1} << 36;

struct Month {
  std::int64_t first;  // its first day
  std::int64_t next;   // the first day of the month after it
};

Month MonthOf(DaykitDateSerial day) {
  const auto date = daykit::runtime::CivilFromSerial(day);
  const bool december = date.month == 12;
  return {std::int64_t{day} - (date.day - 1),
          daykit::runtime::DayNumberFromCivil(std::int64_t{date.year} + december,
                                              december ? 1 : date.month + 1, 1)};
}

// The business rank of the day a roll lands on, for a day that is not a
// business day; false for raise and nat.
// *rank is the day's own rank on entry.
bool RolledRank(const DaykitBusdayCalendar& calendar, DaykitDateSerial day, DaykitBusdayRoll roll,
                std::int64_t* rank) {
  const std::int64_t following = *rank;
  const std::int64_t preceding = following - 1;
  switch (roll) {
    case DAYKIT_ROLL_FORWARD:
      *rank = following;
      return true;
    case DAYKIT_ROLL_BACKWARD:
      *rank = preceding;
      return true;
    case DAYKIT_ROLL_MODIFIED_FOLLOWING:
      *rank = DayOfBusinessRank(calendar, following) < MonthOf(day).next ? following : preceding;
      return true;
    case DAYKIT_ROLL_MODIFIED_PRECEDING:
      *rank = DayOfBusinessRank(calendar, preceding) >= MonthOf(day).first ? preceding : following;
      return true;
    default:
      return false;
  }
}

bool IsKnownRoll(DaykitBusdayRoll roll) {
  switch (roll) {
    case DAYKIT_ROLL_RAISE:
    case DAYKIT_ROLL_NAT:
    case DAYKIT_ROLL_FORWARD:
    case DAYKIT_ROLL_BACKWARD:
    case DAYKIT_ROLL_MODIFIED_FOLLOWING:
    case DAYKIT_ROLL_MODIFIED_PRECEDING:
      return true;
  }
  return false;
}

}  // namespace

extern "C" int daykit_busday_offset(const DaykitBusdayCalendar* calendar, DaykitDateSerial day,
                                    int64_t offset, DaykitBusdayRoll roll,
                                    DaykitDateSerial* result) {
  using namespace daykit::business;
  if (calendar == nullptr || result == nullptr || !IsKnownRoll(roll)) {
    return DAYKIT_BUSDAY_BAD_ARGUMENT;
  }
  const RankedDay start = RankDay(*calendar, day);
  std::int64_t rank = start.rank;
  // Rolling forward keeps the day's rank: no branch on the day for it.
  if ((!start.business & (roll != DAYKIT_ROLL_FORWARD)) &&
      !RolledRank(*calendar, day, roll, &rank)) {
    return roll == DAYKIT_ROLL_NAT ? DAYKIT_BUSDAY_NAT : DAYKIT_BUSDAY_NOT_BUSINESS_DAY;
  }
  if (offset > kOffsetLimit || offset < -kOffsetLimit) return DAYKIT_BUSDAY_OUT_OF_RANGE;
  if (!start.business && offset != 0) {
    const std::int64_t rolled = DayOfBusinessRank(*calendar, rank);
    if (rolled < INT32_MIN || rolled > INT32_MAX) return DAYKIT_BUSDAY_OUT_OF_RANGE;
  }
  const std::int64_t found = DayOfBusinessRank(*calendar, rank + offset);
  if (found < INT32_MIN || found > INT32_MAX) return DAYKIT_BUSDAY_OUT_OF_RANGE;
  *result = static_cast<DaykitDateSerial>(found);
  return DAYKIT_BUSDAY_OK;
}

extern "C" int daykit_busday_parse_roll(const char* name, DaykitBusdayRoll* roll) {
  static const struct {
    const char* name;
    DaykitBusdayRoll roll;
  } kRolls[] = {
      {"raise", DAYKIT_ROLL_RAISE},
      {"nat", DAYKIT_ROLL_NAT},
      {"forward", DAYKIT_ROLL_FORWARD},
      {"following", DAYKIT_ROLL_FOLLOWING},
      {"backward", DAYKIT_ROLL_BACKWARD},
      {"preceding", DAYKIT_ROLL_PRECEDING},
      {"modifiedfollowing", DAYKIT_ROLL_MODIFIED_FOLLOWING},
      {"modifiedpreceding", DAYKIT_ROLL_MODIFIED_PRECEDING},
  };
  if (name == nullptr || roll == nullptr) return DAYKIT_BUSDAY_BAD_ARGUMENT;
  for (const auto& row : kRolls) {
    if (std::strcmp(name, row.name) == 0) {
      *roll = row.roll;
      return DAYKIT_BUSDAY_OK;
    }
  }
  return DAYKIT_BUSDAY_BAD_ARGUMENT;
}
