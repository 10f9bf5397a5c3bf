// An RRULE value as written, every part read to its grammar: FREQ, UNTIL,
// COUNT, INTERVAL, BYSECOND, BYMINUTE, BYHOUR, BYDAY, BYMONTHDAY, BYYEARDAY,
// BYWEEKNO, BYMONTH, BYSETPOS and WKST, each at most once, names and values
// in any letter case.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "business/holidays/ics_values.h"

namespace daykit::business {

enum class Frequency { kSecondly, kMinutely, kHourly, kDaily, kWeekly, kMonthly, kYearly };

struct WeekdayNumber {
  int ordinal;  // 0 every such weekday, else 1..53 or -53..-1 of the month or year
  int weekday;  // 0 Monday .. 6 Sunday
};

struct RecurrenceRule {
  Frequency frequency = Frequency::kYearly;
  std::int64_t interval = 1;
  std::int64_t count = 0;  // 0: no COUNT
  bool has_until = false;
  Stamp until;  // a date ends with its day
  std::vector<int> seconds, minutes, hours;
  std::vector<WeekdayNumber> weekdays;
  std::vector<int> month_days, year_days, week_numbers, months, set_positions;
  int week_start = 0;  // WKST, Monday by default
};

// COUNT and INTERVAL go up to this.
inline constexpr std::int64_t kLargestRuleNumber = 2147483647;

// Throws ValueError naming the part at fault. Also refuses what the grammar
// leaves to the rule's prose: COUNT with UNTIL, a part that does not apply to
// its FREQ (BYWEEKNO but for YEARLY, BYDAY ordinals but for MONTHLY and
// YEARLY, ...), BYSETPOS alone.
RecurrenceRule ReadRecurrenceRule(std::string_view text);

}  // namespace daykit::business
