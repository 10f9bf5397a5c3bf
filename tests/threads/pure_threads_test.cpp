// The pure entry points called from eight threads at once, through the shipped
// library as a host calls them: every thread gets exactly the results one
// thread got alone. Built with ThreadSanitizer (run.sh) this also shows that
// no call touches memory another call writes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <latch>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "daykit.h"

namespace {

struct Call {
  int function;  // 0..11
  std::int32_t a, b;
  std::int16_t days;
  std::uint8_t flag;
  double x, y;
  std::string style;
};

std::vector<Call> MakeCalls() {
  std::mt19937 random(7);
  std::uniform_int_distribution<std::int32_t> serial(std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max());
  std::uniform_int_distribution<std::int32_t> near(-400, 400);
  std::uniform_int_distribution<int> small(0, 255);
  const double reals[] = {0.0,
                          -0.0,
                          7.5,
                          -12.5,
                          0.01,
                          1e-10,
                          5.0,
                          1e300,
                          5e-324,
                          std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity(),
                          -2.675};
  const char* styles[] = {"", "A", "A  ", "a", "AB"};
  std::vector<Call> calls;
  for (int i = 0; i < 3000; ++i) {
    Call c;
    c.function = i % 12;
    // Dates of the years hosts use, and any serial at all.
    c.a = i % 3 == 0 ? serial(random) : 4 + static_cast<std::int32_t>(random() % 109208);
    c.b = i % 2 == 0 ? static_cast<std::int32_t>(static_cast<std::uint32_t>(c.a) +
                                                 static_cast<std::uint32_t>(near(random)))
                     : serial(random);
    c.days = static_cast<std::int16_t>(serial(random));
    const int f = small(random);
    c.flag = static_cast<std::uint8_t>(f % 3 == 0 ? f : 0);
    c.x = i % 4 == 0 ? reals[random() % std::size(reals)] : near(random) / 7.0;
    c.y = reals[random() % std::size(reals)];
    c.style = styles[random() % std::size(styles)];
    calls.push_back(c);
  }
  return calls;
}

template <typename T>
std::string Bytes(const T& value) {
  return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

std::string Text(const DaykitText& t) {
  return std::string(t.text, std::strlen(t.text));
}

// The result of one call, as bytes to compare.
std::string Result(const Call& c) {
  switch (c.function) {
    case 0:
      return Bytes(DAYKIT_NAME(ConvHours, CONVHOURS)(c.a));
    case 1:
      return Text(DOW(c.a, c.style.c_str(), c.flag));
    case 2:
      return Bytes(RDATE(c.a, c.b, c.b ^ 0x3F));
    case 3:
      return Text(MOY(c.a, c.style.c_str(), c.flag));
    case 4:
      return Text(CADATE(c.a, c.flag));
    case 5:
      return Bytes(DAYKIT_NAME(SinceBOY, SINCEBOY)(c.a, c.flag));
    case 6:
      return Bytes(DAYKIT_NAME(DaysEoy, DAYSEOY)(c.a, c.flag));
    case 7:
      return Bytes(DAYKIT_NAME(QuarterYear, QUARTERYEAR)(c.b, c.a, c.flag));
    case 8:
      return Bytes(DAYKIT_NAME(DaysBetween, DAYSBETWEEN)(c.a, c.b, c.flag));
    case 9:
      return Bytes(DAYKIT_NAME(WorkDays, WORKDAYS)(c.a, c.b, c.flag));
    case 10:
      return Bytes(DAYKIT_NAME(BDate, BDATE)(c.a, c.days, c.flag));
    default:
      return Bytes(DAYKIT_NAME(RoundOff, ROUNDOFF)(c.x, c.y));
  }
}

std::vector<std::string> AllResults(const std::vector<Call>& calls) {
  std::vector<std::string> out;
  out.reserve(calls.size());
  for (const Call& c : calls) out.push_back(Result(c));
  return out;
}

TEST(PureThreads, EightThreadsGetTheResultsOfOne) {
  const std::vector<Call> calls = MakeCalls();
  constexpr int kThreads = 8, kRounds = 4;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const std::string day_before = Text(CADATE(0, 1));
    const std::vector<std::string> expected = AllResults(calls);
    std::vector<int> mismatches(kThreads, 0);
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        start.arrive_and_wait();  // all eight call at once
        for (int round = 0; round < kRounds; ++round) {
          // Each thread walks the calls from its own place, so that different
          // functions run side by side.
          for (std::size_t i = 0; i < calls.size(); ++i) {
            const std::size_t k = (i + static_cast<std::size_t>(t) * 379) % calls.size();
            if (Result(calls[k]) != expected[k]) ++mismatches[t];
          }
        }
      });
    }
    for (std::thread& t : threads) t.join();
    // Calls with a today flag read the clock: a run across midnight is retried.
    if (Text(CADATE(0, 1)) != day_before) continue;
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(mismatches[t], 0) << "thread " << t;
    return;
  }
  FAIL() << "the date changed during both attempts";
}

}  // namespace
