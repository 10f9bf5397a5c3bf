// Rolling a day onto a business day, and moving it by business days (see
// offset.h); reading a roll's name.
#include "business/offset.h"

#include <cstring>

#include "runtime/values/day_number.h"

namespace daykit::business {
namespace {

// A half-open range, so a day is in the month when first <= day < next.
struct Month {
  std::int64_t first;  // its first day
  std::int64_t next;   // the first day of the month after it
};

Month MonthOf(DaykitDateSerial day) {
  const auto date = daykit::runtime::CivilFromSerial(day);
  const bool december = date.month == 12;
  // The 15th less 14 days is the 1st. For December, the bool adds one to the year and the month
  // becomes January.
  return {std::int64_t{day} - (date.day - 1),
          daykit::runtime::DayNumberFromCivil(std::int64_t{date.year} + december,
                                              december ? 1 : date.month + 1, 1)};
}

}  // namespace

// With Saturday and Sunday off and Friday at rank 10, both days off have rank 11, Monday's:
// following is 11 and preceding is 10.
std::int64_t RolledRank(const DaykitBusdayCalendar& calendar, DaykitDateSerial day,
                        DaykitBusdayRoll roll, std::int64_t rank) {
  const std::int64_t following = rank;
  const std::int64_t preceding = following - 1;
  switch (roll) {
    case DAYKIT_ROLL_FORWARD:
      return following;
    case DAYKIT_ROLL_BACKWARD:
      return preceding;
    case DAYKIT_ROLL_MODIFIED_FOLLOWING:
      // Saturday the 31st would roll to Monday the 2nd, which is not before `next`, so it goes
      // back to Friday the 30th.
      return DayOfBusinessRank(calendar, following) < MonthOf(day).next ? following : preceding;
    case DAYKIT_ROLL_MODIFIED_PRECEDING:
      // The mirror case: Sunday the 1st would roll back into the month before, so it goes forward
      // to Monday the 2nd.
      return DayOfBusinessRank(calendar, preceding) >= MonthOf(day).first ? preceding : following;
    default:
      // Raise and nat both end here; OffsetDayRolling looks at the roll again to choose between
      // their statuses.
      return -1;
  }
}

// A C caller can pass any integer as a roll, and one that matches no case falls through to false.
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

}  // namespace daykit::business

extern "C" int daykit_busday_offset(const DaykitBusdayCalendar* calendar, DaykitDateSerial day,
                                    int64_t offset, DaykitBusdayRoll roll,
                                    DaykitDateSerial* result) {
  using namespace daykit::business;
  if (calendar == nullptr || result == nullptr || !IsKnownRoll(roll)) {
    return DAYKIT_BUSDAY_BAD_ARGUMENT;
  }
  // The template argument must agree with `roll`, because the true form skips RolledRank and never
  // looks at the roll.
  return roll == DAYKIT_ROLL_FORWARD
             ? OffsetDayRolling<true>(*calendar, day, offset, roll, result)
             : OffsetDayRolling<false>(*calendar, day, offset, roll, result);
}

// Names match exactly and in lower case, so "Forward" is refused. On a bad argument *roll is left
// as it was.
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
