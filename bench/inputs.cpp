/*
 * Fills the benchmark's input columns from one random generator with a fixed seed. Every draw
 * advances that shared generator, so what a column holds depends on the order of calls as well as
 * on the seed. BenchInputs builds its set once, on the first call, while SpanStarts and DayCounts
 * draw new values each time.
 */
#include "bench/inputs.h"

#include <limits>
#include <random>

namespace daykit::bench {
namespace {

std::mt19937& Generator() {
  static std::mt19937 generator(20240105);
  return generator;
}

template <class T>
T Uniform(T low, T high) {
  return std::uniform_int_distribution<T>(low, high)(Generator());
}

Inputs MakeInputs() {
  static constexpr double kUnits[] = {0.01, 0.05, 0.25, 1.0, 5.0, 100.0};
  std::uniform_real_distribution<double> value(-1e6, 1e6);
  Inputs in{};
  for (std::size_t i = 0; i < kInputCount; ++i) {
    // The margins keep the columns derived from date in range: date - 400 is at least kFirstSerial
    // and date + 200 at most kLastSerial.
    const DateSerial date = Uniform(kFirstSerial + 400, kLastSerial - 200);
    in.dates[i] = date;
    in.others[i] = Uniform(kFirstSerial, kLastSerial);
    in.any_dates[i] =
        Uniform(std::numeric_limits<DateSerial>::min(), std::numeric_limits<DateSerial>::max());
    in.lows[i] = date - Uniform(0, 400);
    in.highs[i] = date + Uniform(-200, 200);
    in.fiscal_starts[i] = date - Uniform(0, 400);
    in.clock_times[i] = Uniform(0, 23) * 100 + Uniform(0, 59);
    in.values[i] = value(Generator());
    in.units[i] = kUnits[Uniform<std::size_t>(0, std::size(kUnits) - 1)];
  }
  return in;
}

}  // namespace

const Inputs& BenchInputs() {
  static const Inputs inputs = MakeInputs();
  return inputs;
}

Column<DateSerial> SpanStarts(std::int32_t span) {
  Column<DateSerial> starts{};
  for (DateSerial& start : starts) start = Uniform(kFirstSerial, kLastSerial - span);
  return starts;
}

Column<std::int16_t> DayCounts(std::int16_t largest) {
  Column<std::int16_t> counts{};
  for (std::int16_t& count : counts) {
    // Negating an int16_t yields an int, so the two bounds would deduce different types without
    // the explicit <int>.
    count = static_cast<std::int16_t>(Uniform<int>(-largest, largest));
  }
  return counts;
}

}  // namespace daykit::bench
