// What the business-calendar tests share: a calendar freed at the end of its
// scope, every roll, and random working weeks.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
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

// A working week with at least one working day, each day working at odds of 2 to 1.
inline void RandomWorkingWeek(std::mt19937_64& random, std::uint8_t mask[7]) {
  do {
    for (int day = 0; day < 7; ++day) mask[day] = random() % 3 != 0;
  } while (mask[0] + mask[1] + mask[2] + mask[3] + mask[4] + mask[5] + mask[6] == 0);
}

}  // namespace daykit::business_test
