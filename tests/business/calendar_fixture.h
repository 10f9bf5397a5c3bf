// What the business-calendar tests share: a calendar freed at the end of its
// scope, and every roll.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "daykit_business.h"

namespace daykit::business_test {

inline constexpr DaykitBusdayRoll kRolls[] = {DAYKIT_ROLL_RAISE,
                                              DAYKIT_ROLL_NAT,
                                              DAYKIT_ROLL_FORWARD,
                                              DAYKIT_ROLL_BACKWARD,
                                              DAYKIT_ROLL_MODIFIED_FOLLOWING,
                                              DAYKIT_ROLL_MODIFIED_PRECEDING};

struct Calendar {
  DaykitBusdayCalendar* calendar = nullptr;
  Calendar(const std::uint8_t mask[7], const std::vector<DaykitDateSerial>& holidays) {
    EXPECT_EQ(daykit_busday_calendar_new(mask, holidays.data(), holidays.size(), &calendar),
              DAYKIT_BUSDAY_OK);
  }
  ~Calendar() { daykit_busday_calendar_free(calendar); }
  Calendar(const Calendar&) = delete;
  Calendar& operator=(const Calendar&) = delete;
};

}  // namespace daykit::business_test
