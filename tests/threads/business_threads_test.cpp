// One business calendar queried from eight threads at once, through the
// shipped library, one day at a time and in arrays: every thread gets exactly
// the answers one thread got alone. Built with ThreadSanitizer (run.sh) this also shows that no
// query writes memory another query reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <latch>
#include <random>
#include <thread>
#include <vector>

#include "daykit_business.h"

namespace {

struct Query {
  DaykitDateSerial day, other;
  std::int64_t offset;
  DaykitBusdayRoll roll;
};

// The defaulted comparison covers each field, so two answers match only if the three statuses and
// the three results are all equal.
struct Answer {
  int status[3];
  std::int64_t count;
  DaykitDateSerial found;
  std::uint8_t business;
  bool operator==(const Answer&) const = default;
};

Answer Ask(const DaykitBusdayCalendar* calendar, const Query& q) {
  // Zeroing first gives every field a defined value, so an output that a failing call leaves
  // unwritten still compares equal between runs.
  Answer a{};
  a.status[0] = daykit_is_busday(calendar, q.day, &a.business);
  a.status[1] = daykit_busday_count(calendar, q.day, q.other, &a.count);
  a.status[2] = daykit_busday_offset(calendar, q.day, q.offset, q.roll, &a.found);
  return a;
}

TEST(BusinessThreads, EightThreadsGetTheAnswersOfOne) {
  // The fixed seed makes each run ask the same questions of the same holidays.
  std::mt19937 random(21);
  const std::uint8_t sunday_to_thursday[7] = {1, 1, 1, 1, 0, 0, 1};
  std::vector<DaykitDateSerial> holidays;
  // Serials 81000 to 83999, unsorted and possibly repeated. The queried days run from 80900 to
  // 84099, so some can fall before or after all the holidays.
  for (int i = 0; i < 300; ++i) holidays.push_back(81000 + static_cast<int>(random() % 3000));
  DaykitBusdayCalendar* calendar = nullptr;
  ASSERT_EQ(
      daykit_busday_calendar_new(sunday_to_thursday, holidays.data(), holidays.size(), &calendar),
      DAYKIT_BUSDAY_OK);
  std::vector<Query> queries;
  for (int i = 0; i < 4000; ++i) {
    const DaykitDateSerial day = 80900 + static_cast<int>(random() % 3200);
    // The other day lies up to 400 days either side, so counts are also asked with the ends
    // reversed.
    queries.push_back({day, day + static_cast<int>(random() % 801) - 400,
                       static_cast<std::int64_t>(random() % 601) - 300,
                       static_cast<DaykitBusdayRoll>(random() % 6)});
  }
  std::vector<Answer> expected;
  // Answered before any thread starts; from here on the threads only read queries and expected.
  for (const Query& q : queries) expected.push_back(Ask(calendar, q));

  constexpr int kThreads = 8;
  std::vector<int> mismatches(kThreads, 0);
  std::latch start(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value because the loop goes on changing it while the threads run.
    threads.emplace_back([&, t] {
      start.arrive_and_wait();
      for (std::size_t i = 0; i < queries.size(); ++i) {
        // Each thread starts 499 queries after the previous one and wraps round: thread 7 starts
        // at 3493 and reaches query 0 at i = 507.
        const std::size_t k = (i + static_cast<std::size_t>(t) * 499) % queries.size();
        // Each thread writes only its own element, and the counts are read after the joins, so no
        // lock is needed.
        if (!(Ask(calendar, queries[k]) == expected[k])) ++mismatches[t];
      }
      // The array forms, over all the queries at once.
      const std::size_t n = queries.size();
      std::vector<DaykitDateSerial> days(n), others(n), found(n);
      std::vector<std::int64_t> offsets(n), counts(n);
      std::vector<std::uint8_t> business(n), has_day(n);
      for (std::size_t i = 0; i < n; ++i) {
        days[i] = queries[i].day, others[i] = queries[i].other, offsets[i] = queries[i].offset;
      }
      daykit_is_busday_array(calendar, days.data(), n, business.data(), nullptr);
      daykit_busday_count_array(calendar, days.data(), others.data(), n, counts.data(), nullptr);
      // One roll serves the whole array, while the queries mix six, so expected.found does not
      // apply here; the loop below asks the single-day form again with the same roll.
      daykit_busday_offset_array(calendar, days.data(), offsets.data(), n, DAYKIT_ROLL_NAT,
                                 found.data(), has_day.data(), nullptr);
      for (std::size_t i = 0; i < n; ++i) {
        mismatches[t] += business[i] != expected[i].business || counts[i] != expected[i].count;
        DaykitDateSerial day = 0;
        const int status =
            daykit_busday_offset(calendar, days[i], offsets[i], DAYKIT_ROLL_NAT, &day);
        // has_day must be exactly 1 where the single call succeeds and 0 where it fails; found is
        // compared only where a day was given.
        mismatches[t] +=
            has_day[i] != (status == DAYKIT_BUSDAY_OK) || (has_day[i] && found[i] != day);
      }
    });
  }
  for (std::thread& t : threads) t.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(mismatches[t], 0) << "thread " << t;
  // Freed only after the joins, since every thread uses this calendar until it ends.
  daykit_busday_calendar_free(calendar);
}

}  // namespace
