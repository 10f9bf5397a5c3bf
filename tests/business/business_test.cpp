// The business-calendar calls: their errors and messages, the ends of the day
// range against a walking reference, properties over random calendars, and
// that queries allocate nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <new>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "daykit_business.h"
#include "tests/business/calendar_fixture.h"
#include "tests/business/reference.h"

namespace {

// Every operator new of the process, the library's included.
std::atomic<long> g_allocations{0};

}  // namespace

// None of the three inlined, so that the compiler pairs no free() with a new.
__attribute__((noinline)) void* operator new(std::size_t size) {
  // The counter is constant-initialised, so it is ready for allocations made while other static
  // objects are being built. The default operator new[] calls this one, so array allocations are
  // counted as well.
  ++g_allocations;
  // malloc(0) may return null without having failed, while operator new must return a non-null
  // pointer, so a zero size asks for one byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept {
  std::free(p);
}
// The sized form needs replacing along with the plain one: a block that came from malloc has to go
// back through free, whichever form the compiler calls.
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

using daykit::business_test::Calendar;
using daykit::business_test::EndHolidaySets;
using daykit::business_test::kEndMasks;
using daykit::business_test::kRolls;
using daykit::business_test::RandomWorkingWeek;
using daykit::business_test::WalkingCalendar;
using daykit::business_test::WalkOf;

// Index 0 is Monday and index 6 Sunday; 1 marks a working day.
constexpr std::uint8_t kMondayToFriday[7] = {1, 1, 1, 1, 1, 0, 0};

// Passes each call something it must refuse, with outputs preset to sentinels. The outputs are
// shared by all rows, so one set of checks at the end shows whether any refused call wrote to
// them.
TEST(Business, RefusalsLeaveOutputsAlone) {
  // INT32_MAX is a Monday, here a holiday.
  const Calendar c(kMondayToFriday, {INT32_MAX});
  // 81457 is Friday 5 January 2024, so 81458 is a Saturday. The last Friday is three days before
  // INT32_MAX; the only weekday after it is the Monday holiday, so one business day more leaves
  // the range.
  const DaykitDateSerial saturday = 81458, holiday = 81453, last_friday = INT32_MAX - 3;
  // A non-null sentinel, only compared and not dereferenced by the test. Starting from null would
  // hide a refused call that sets its output to null.
  DaykitBusdayCalendar* made = reinterpret_cast<DaykitBusdayCalendar*>(&g_allocations);
  const std::uint8_t none[7] = {0, 0, 0, 0, 0, 0, 0};
  uint8_t flag = 7;
  int64_t count = 7;
  DaykitDateSerial day = 7;
  DaykitBusdayRoll roll = DAYKIT_ROLL_NAT;
  uint8_t mask[7] = {9, 9, 9, 9, 9, 9, 9};
  // The calls run while the array is being initialised, in row order, so their statuses are
  // settled before the loop below looks at the first one.
  struct Row {
    const char* call;
    int status;
    int expected;
  } rows[] = {
      {"new, no weekmask", daykit_busday_calendar_new(nullptr, nullptr, 0, &made),
       DAYKIT_BUSDAY_BAD_ARGUMENT},
      {"new, no output", daykit_busday_calendar_new(kMondayToFriday, nullptr, 0, nullptr),
       DAYKIT_BUSDAY_BAD_ARGUMENT},
      {"new, holidays missing", daykit_busday_calendar_new(kMondayToFriday, nullptr, 1, &made),
       DAYKIT_BUSDAY_BAD_ARGUMENT},
      {"new, no working day", daykit_busday_calendar_new(none, &holiday, 1, &made),
       DAYKIT_BUSDAY_NO_BUSINESS_DAYS},
      {"is, no calendar", daykit_is_busday(nullptr, 1, &flag), DAYKIT_BUSDAY_BAD_ARGUMENT},
      {"is, no output", daykit_is_busday(c.calendar, 1, nullptr), DAYKIT_BUSDAY_BAD_ARGUMENT},
      {"count, no calendar", daykit_busday_count(nullptr, 1, 2, &count),
       DAYKIT_BUSDAY_BAD_ARGUMENT},
      {"count, no output", daykit_busday_count(c.calendar, 1, 2, nullptr),
       DAYKIT_BUSDAY_BAD_ARGUMENT},
      {"offset, no calendar", daykit_busday_offset(nullptr, 1, 0, DAYKIT_ROLL_FORWARD, &day),
       DAYKIT_BUSDAY_BAD_ARGUMENT},
      {"offset, no output", daykit_busday_offset(c.calendar, 1, 0, DAYKIT_ROLL_FORWARD, nullptr),
       DAYKIT_BUSDAY_BAD_ARGUMENT},
      {"offset, unknown roll on a business day",
       daykit_busday_offset(c.calendar, 81457, 0, static_cast<DaykitBusdayRoll>(6), &day),
       DAYKIT_BUSDAY_BAD_ARGUMENT},
      {"offset, unknown roll",
       daykit_busday_offset(c.calendar, saturday, 0, static_cast<DaykitBusdayRoll>(-1), &day),
       DAYKIT_BUSDAY_BAD_ARGUMENT},
      {"offset, raise", daykit_busday_offset(c.calendar, saturday, 0, DAYKIT_ROLL_RAISE, &day),
       DAYKIT_BUSDAY_NOT_BUSINESS_DAY},
      {"offset, nat", daykit_busday_offset(c.calendar, saturday, 5, DAYKIT_ROLL_NAT, &day),
       DAYKIT_BUSDAY_NAT},
      {"offset, past the end",
       daykit_busday_offset(c.calendar, last_friday, 1, DAYKIT_ROLL_RAISE, &day),
       DAYKIT_BUSDAY_OUT_OF_RANGE},
      {"offset, the roll past the end",
       daykit_busday_offset(c.calendar, INT32_MAX, 0, DAYKIT_ROLL_FORWARD, &day),
       DAYKIT_BUSDAY_OUT_OF_RANGE},
      {"offset, largest", daykit_busday_offset(c.calendar, 0, INT64_MAX, DAYKIT_ROLL_FORWARD, &day),
       DAYKIT_BUSDAY_OUT_OF_RANGE},
      {"offset, smallest",
       daykit_busday_offset(c.calendar, 0, INT64_MIN, DAYKIT_ROLL_FORWARD, &day),
       DAYKIT_BUSDAY_OUT_OF_RANGE},
      {"offset, one week of business days too far",
       daykit_busday_offset(c.calendar, INT32_MIN + 100, int64_t{5} << 31, DAYKIT_ROLL_FORWARD,
                            &day),
       DAYKIT_BUSDAY_OUT_OF_RANGE},
      {"weekmask, null text", daykit_busday_parse_weekmask(nullptr, mask),
       DAYKIT_BUSDAY_BAD_ARGUMENT},
      {"weekmask, no output", daykit_busday_parse_weekmask("1111100", nullptr),
       DAYKIT_BUSDAY_BAD_ARGUMENT},
      {"weekmask, bad text", daykit_busday_parse_weekmask("Mon Tue Wednesday", mask),
       DAYKIT_BUSDAY_BAD_ARGUMENT},
      {"roll, null name", daykit_busday_parse_roll(nullptr, &roll), DAYKIT_BUSDAY_BAD_ARGUMENT},
      {"roll, no output", daykit_busday_parse_roll("raise", nullptr), DAYKIT_BUSDAY_BAD_ARGUMENT},
  };
  for (const Row& row : rows) EXPECT_EQ(row.status, row.expected) << row.call;
  EXPECT_EQ(made, reinterpret_cast<DaykitBusdayCalendar*>(&g_allocations));
  EXPECT_EQ(flag, 7);
  EXPECT_EQ(count, 7);
  EXPECT_EQ(day, 7);
  EXPECT_EQ(roll, DAYKIT_ROLL_NAT);
  for (uint8_t m : mask) EXPECT_EQ(m, 9);
}

// Names match exactly: a capital, a trailing blank or an underscore is enough for a refusal.
// Forward and following are one roll, as are backward and preceding.
TEST(Business, RollNames) {
  const struct {
    const char* name;
    int status;
    DaykitBusdayRoll roll;
  } rows[] = {
      {"raise", DAYKIT_BUSDAY_OK, DAYKIT_ROLL_RAISE},
      {"nat", DAYKIT_BUSDAY_OK, DAYKIT_ROLL_NAT},
      {"forward", DAYKIT_BUSDAY_OK, DAYKIT_ROLL_FORWARD},
      {"following", DAYKIT_BUSDAY_OK, DAYKIT_ROLL_FORWARD},
      {"backward", DAYKIT_BUSDAY_OK, DAYKIT_ROLL_BACKWARD},
      {"preceding", DAYKIT_BUSDAY_OK, DAYKIT_ROLL_BACKWARD},
      {"modifiedfollowing", DAYKIT_BUSDAY_OK, DAYKIT_ROLL_MODIFIED_FOLLOWING},
      {"modifiedpreceding", DAYKIT_BUSDAY_OK, DAYKIT_ROLL_MODIFIED_PRECEDING},
      {"Raise", DAYKIT_BUSDAY_BAD_ARGUMENT, DAYKIT_ROLL_NAT},
      {"forward ", DAYKIT_BUSDAY_BAD_ARGUMENT, DAYKIT_ROLL_NAT},
      {"modified_following", DAYKIT_BUSDAY_BAD_ARGUMENT, DAYKIT_ROLL_NAT},
      {"", DAYKIT_BUSDAY_BAD_ARGUMENT, DAYKIT_ROLL_NAT},
  };
  for (const auto& row : rows) {
    // Refused rows expect NAT, the value set here, so the same comparison that checks a parsed
    // roll also checks that a refusal leaves the output alone.
    DaykitBusdayRoll roll = DAYKIT_ROLL_NAT;
    EXPECT_EQ(daykit_busday_parse_roll(row.name, &roll), row.status) << row.name;
    EXPECT_EQ(roll, row.roll) << row.name;
  }
}

TEST(Business, MessagesAreDistinctSentencesForEveryStatus) {
  std::set<std::string> seen;
  // Relies on the statuses being consecutive integers from OK to SHORT_BUFFER. A status added
  // after SHORT_BUFFER needs this bound moved, or the loop below will expect it to be unknown.
  for (int status = DAYKIT_BUSDAY_OK; status <= DAYKIT_BUSDAY_SHORT_BUFFER; ++status) {
    const std::string message = daykit_busday_message(status);
    EXPECT_FALSE(message.empty()) << status;
    EXPECT_NE(message, "unknown status") << status;
    EXPECT_NE(message.back(), '.') << status;
    // insert reports false in second when the text is already in the set, which is how two
    // statuses sharing a message are caught.
    EXPECT_TRUE(seen.insert(message).second) << message;
  }
  // The nearest value on each side of the known statuses, then the extremes of int, which a table
  // lookup without a bounds check would read far outside.
  for (int status : {-1, DAYKIT_BUSDAY_SHORT_BUFFER + 1, INT_MIN, INT_MAX}) {
    EXPECT_STREQ(daykit_busday_message(status), "unknown status") << status;
  }
}

// Every day within 40 of each end of the range, every offset up to 12 either
// way and every roll, against the walking reference, for calendars with
// holidays on the end days themselves.
TEST(Business, EndsOfTheRangeAgainstAWalk) {
  // Counts the comparisons made, so that the check at the end fails if an empty mask or holiday
  // list leaves the loops with little to do.
  long checked = 0;
  for (const auto& mask : kEndMasks) {
    for (const auto& holidays : EndHolidaySets()) {
      const Calendar c(mask, holidays);
      const WalkingCalendar walk = WalkOf(mask, holidays);
      for (const std::int64_t end : {std::int64_t{INT32_MIN}, std::int64_t{INT32_MAX}}) {
        // The days are 64-bit because end + 40 does not fit in 32 bits at the upper end. The next
        // line drops those outside, leaving 41 of the 81 days at each end: 82 days by 25 offsets
        // is 2050 checks for each roll and calendar.
        for (std::int64_t day = end - 40; day <= end + 40; ++day) {
          if (day < INT32_MIN || day > INT32_MAX) continue;
          const auto serial = static_cast<DaykitDateSerial>(day);
          // 2 is neither answer, so a call that returned OK without writing would read as a
          // business day and fail on rest days.
          uint8_t business = 2;
          ASSERT_EQ(daykit_is_busday(c.calendar, serial, &business), DAYKIT_BUSDAY_OK);
          ASSERT_EQ(business != 0, walk.IsBusday(day)) << day;
          for (DaykitBusdayRoll roll : kRolls) {
            for (std::int64_t offset = -12; offset <= 12; ++offset) {
              DaykitDateSerial found = 0;
              const int status = daykit_busday_offset(c.calendar, serial, offset, roll, &found);
              // The reference works in 64 bits and may walk past either end, so it still gives a
              // day where the library must refuse. It gives no value when the roll itself refuses
              // the starting day.
              const std::optional<std::int64_t> expected = walk.Offset(day, offset, roll);
              // Offset 0 leaves just the day the roll lands on, which has to be tested separately:
              // the offset may bring an outside day back into the range.
              const std::optional<std::int64_t> rolled = walk.Offset(day, 0, roll);
              const auto outside = [](std::int64_t d) { return d < INT32_MIN || d > INT32_MAX; };
              int expected_status = DAYKIT_BUSDAY_OK;
              // Having no value is the reference's one sign for both refusing rolls, so the roll
              // decides which status is expected.
              if (!expected) {
                expected_status =
                    roll == DAYKIT_ROLL_NAT ? DAYKIT_BUSDAY_NAT : DAYKIT_BUSDAY_NOT_BUSINESS_DAY;
              } else if (outside(*expected) || outside(*rolled)) {
                // A roll past an end is out of range, whatever the offset does then.
                expected_status = DAYKIT_BUSDAY_OUT_OF_RANGE;
              }
              ASSERT_EQ(status, expected_status) << day << " " << offset << " " << roll;
              // Other statuses come with no day to compare.
              if (status == DAYKIT_BUSDAY_OK) {
                ASSERT_EQ(found, *expected) << day << " " << offset;
              }
              ++checked;
            }
          }
        }
      }
    }
  }
  EXPECT_GT(checked, 100000);
}

// A roll that lands past an end of the range is out of range even when the
// offset would come back inside: 2147483647 is a Monday, -2147483648 a Friday.
TEST(Business, RollPastAnEndIsOutOfRange) {
  // With one working day a week, each offset step is seven days. From Monday INT32_MAX, the
  // Tuesday before is 6 days back and one step more makes 13, while the next Tuesday is a day past
  // the end. From Friday INT32_MIN, the next Thursday is 6 days on and one step more makes 13,
  // while the previous Thursday is a day before the start.
  const std::uint8_t tuesdays[7] = {0, 1, 0, 0, 0, 0, 0}, thursdays[7] = {0, 0, 0, 1, 0, 0, 0};
  struct Case {
    const std::uint8_t* mask;
    DaykitDateSerial day;
    std::int64_t offset;
    DaykitBusdayRoll roll;
    int status;
    // Compared only when the status is OK; the refused rows hold 0 as a filler.
    DaykitDateSerial found;
  };
  const Case cases[] = {
      {tuesdays, INT32_MAX, -1, DAYKIT_ROLL_FORWARD, DAYKIT_BUSDAY_OUT_OF_RANGE, 0},
      {tuesdays, INT32_MAX, -1, DAYKIT_ROLL_MODIFIED_FOLLOWING, DAYKIT_BUSDAY_OUT_OF_RANGE, 0},
      {tuesdays, INT32_MAX, -1, DAYKIT_ROLL_BACKWARD, DAYKIT_BUSDAY_OK, INT32_MAX - 13},
      {tuesdays, INT32_MAX, 0, DAYKIT_ROLL_BACKWARD, DAYKIT_BUSDAY_OK, INT32_MAX - 6},
      {tuesdays, INT32_MAX, 0, DAYKIT_ROLL_FORWARD, DAYKIT_BUSDAY_OUT_OF_RANGE, 0},
      {thursdays, INT32_MIN, 1, DAYKIT_ROLL_BACKWARD, DAYKIT_BUSDAY_OUT_OF_RANGE, 0},
      {thursdays, INT32_MIN, 1, DAYKIT_ROLL_MODIFIED_PRECEDING, DAYKIT_BUSDAY_OUT_OF_RANGE, 0},
      {thursdays, INT32_MIN, 1, DAYKIT_ROLL_FORWARD, DAYKIT_BUSDAY_OK, INT32_MIN + 13},
  };
  for (const Case& c : cases) {
    const Calendar calendar(c.mask, {});
    DaykitDateSerial found = 0;
    EXPECT_EQ(daykit_busday_offset(calendar.calendar, c.day, c.offset, c.roll, &found), c.status)
        << c.day << " " << c.offset << " " << c.roll;
    if (c.status == DAYKIT_BUSDAY_OK) {
      EXPECT_EQ(found, c.found) << c.day << " " << c.offset;
    }
  }
}

// Whole-range counts: every weekday works, so the count is the number of days
// less the holidays kept.
TEST(Business, CountOfTheWholeRange) {
  const std::uint8_t every_day[7] = {1, 1, 1, 1, 1, 1, 1};
  // The repeated 0 must count once, which leaves three distinct holidays, all inside the counted
  // range.
  const Calendar c(every_day, {INT32_MIN, 0, 0, INT32_MAX - 1});
  int64_t count = 0;
  ASSERT_EQ(daykit_busday_count(c.calendar, INT32_MIN, INT32_MAX, &count), DAYKIT_BUSDAY_OK);
  // The begin is counted and the end is not, so INT32_MAX drops out of the 2^32 days: 4294967295
  // less 3 holidays is 4294967292.
  EXPECT_EQ(count, (int64_t{1} << 32) - 1 - 3);
  ASSERT_EQ(daykit_busday_count(c.calendar, INT32_MAX, INT32_MIN, &count), DAYKIT_BUSDAY_OK);
  EXPECT_EQ(count, -((int64_t{1} << 32) - 1 - 3));
  // Five of every seven days: 613 566 756 whole weeks and the days left.
  const Calendar weekdays(kMondayToFriday, {});
  ASSERT_EQ(daykit_busday_count(weekdays.calendar, INT32_MIN, INT32_MAX, &count), DAYKIT_BUSDAY_OK);
  // The whole weeks give 3067833780 business days. The three days left are a Friday, Saturday and
  // Sunday and add one, against 3067833782.1 for the plain fraction; the tolerance covers the part
  // week.
  EXPECT_NEAR(static_cast<double>(count), 4294967295.0 * 5 / 7, 5.0);
}

// Over random calendars and days anywhere in the range: counts add up and
// change sign with their ends; an offset from a business day is a business
// day the count reaches in exactly that many; a roll lands on a business day
// no farther than the nearest one in its direction.
TEST(Business, PropertiesOverRandomCalendars) {
  // A fixed seed, so that a failing round comes up again on the next run.
  std::mt19937_64 random(21);
  std::uniform_int_distribution<std::int32_t> any_day(INT32_MIN, INT32_MAX);
  for (int round = 0; round < 200; ++round) {
    std::uint8_t mask[7];
    RandomWorkingWeek(random, mask);
    // Halving keeps the centre within about 2^30 of zero. The additions below then cannot
    // overflow, and an offset of 1000 business days stays in range even at one working day a week,
    // about 7000 days.
    const DaykitDateSerial centre = any_day(random) / 2;
    std::vector<DaykitDateSerial> holidays(random() % 200);
    // From 1000 before the centre to 999 after, in no order and possibly repeated, so the calendar
    // has to cope with unsorted and duplicate holidays.
    for (auto& h : holidays) h = centre + static_cast<DaykitDateSerial>(random() % 2000) - 1000;
    const Calendar c(mask, holidays);
    for (int query = 0; query < 200; ++query) {
      // Spread wider than the holidays, 1500 either way against 1000, so some queries start or end
      // beyond the first or last holiday.
      const DaykitDateSerial a = centre + static_cast<DaykitDateSerial>(random() % 3000) - 1500;
      const DaykitDateSerial b = centre + static_cast<DaykitDateSerial>(random() % 3000) - 1500;
      const DaykitDateSerial m = centre + static_cast<DaykitDateSerial>(random() % 3000) - 1500;
      int64_t ab, ba, am, mb, one;
      ASSERT_EQ(daykit_busday_count(c.calendar, a, b, &ab), 0);
      ASSERT_EQ(daykit_busday_count(c.calendar, b, a, &ba), 0);
      ASSERT_EQ(daykit_busday_count(c.calendar, a, m, &am), 0);
      ASSERT_EQ(daykit_busday_count(c.calendar, m, b, &mb), 0);
      // The range from a to a + 1 holds just a, so its count must equal the is-business-day answer
      // checked below.
      ASSERT_EQ(daykit_busday_count(c.calendar, a, a + 1, &one), 0);
      ASSERT_EQ(ab, -ba);
      // Holds wherever m falls, not only between a and b: counts are signed, so a stretch walked
      // too far is taken off again by the other term.
      ASSERT_EQ(ab, am + mb);
      uint8_t business;
      ASSERT_EQ(daykit_is_busday(c.calendar, a, &business), 0);
      ASSERT_EQ(one, business);

      const int64_t offset = static_cast<int64_t>(random() % 2001) - 1000;
      DaykitDateSerial rolled, found;
      // The rolled day is asked for separately because a may be a rest day, and the offset is
      // counted from where the roll lands.
      ASSERT_EQ(daykit_busday_offset(c.calendar, a, 0, DAYKIT_ROLL_FORWARD, &rolled), 0);
      ASSERT_EQ(daykit_busday_offset(c.calendar, a, offset, DAYKIT_ROLL_FORWARD, &found), 0);
      int64_t between;
      ASSERT_EQ(daykit_busday_count(c.calendar, a, rolled, &between), 0);
      // The count leaves out its end, so the rolled day itself does not add to it. Anything above
      // 0 would be a business day passed over.
      ASSERT_EQ(between, 0) << "no business day is skipped by the roll";
      ASSERT_EQ(daykit_busday_count(c.calendar, rolled, found, &between), 0);
      // Holds for both signs. For offset 3 the count takes in the rolled day and leaves out the
      // found one; for -3 it takes in the found day, leaves out the rolled one and is negated.
      ASSERT_EQ(between, offset);
      ASSERT_EQ(daykit_is_busday(c.calendar, found, &business), 0);
      ASSERT_EQ(business, 1);
    }
  }
}

TEST(Business, QueriesAllocateNothing) {
#if defined(_WIN32)
  GTEST_SKIP() << "the DLL carries its own operator new, which this program cannot count";
#endif
  std::vector<DaykitDateSerial> holidays;
  // Every third day from 81453 to 81750, so the days queried below, 81400 to 81799, lie before,
  // among and after the holidays.
  for (int i = 0; i < 100; ++i) holidays.push_back(81453 + 3 * i);
  const Calendar c(kMondayToFriday, holidays);
  // Read only after the holiday vector and the calendar are built, since both may allocate.
  const long before = g_allocations;
  int64_t count;
  DaykitDateSerial day;
  uint8_t flag, mask[7];
  DaykitBusdayRoll roll;
  for (DaykitDateSerial d = 81400; d < 81800; ++d) {
    daykit_busday_count(c.calendar, d, d + 30000, &count);
    daykit_is_busday(c.calendar, d, &flag);
    // The minus applies before the remainder, which keeps its sign, so offsets run from -499 to 0:
    // day 81400 gives -400. Statuses are ignored here, as refused queries must not allocate
    // either.
    for (DaykitBusdayRoll r : kRolls) daykit_busday_offset(c.calendar, d, -d % 500, r, &day);
  }
  // Plain arrays on the stack, so the test adds no allocations of its own between the two readings
  // of the counter.
  DaykitDateSerial days[400], found[400];
  std::int64_t offsets[400], counts[400];
  uint8_t flags[400], has_day[400];
  size_t refused;
  for (int i = 0; i < 400; ++i) days[i] = 81400 + i, offsets[i] = i % 500 - 250;
  daykit_is_busday_array(c.calendar, days, 400, flags, &refused);
  // Each day is paired with the one after it, so 399 elements are the most that stay inside the
  // 400-day array.
  daykit_busday_count_array(c.calendar, days, days + 1, 399, counts, &refused);
  for (DaykitBusdayRoll r : kRolls) {
    daykit_busday_offset_array(c.calendar, days, offsets, 400, r, found, has_day, &refused);
  }
  daykit_busday_parse_weekmask("Mon Tue", mask);
  daykit_busday_parse_roll("modifiedpreceding", &roll);
  // The difference takes in the parsing calls too, not just the calendar queries.
  EXPECT_EQ(g_allocations - before, 0);
}

}  // namespace
