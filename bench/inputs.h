// The inputs every measurement cycles through: a fixed pseudo-random spread,
// the same in every run.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "daykit.h"

namespace daykit::bench {

inline constexpr std::size_t kInputCount = 4096;   // a power of two
inline constexpr DateSerial kFirstSerial = 4;      // 1 January 1801
inline constexpr DateSerial kLastSerial = 109211;  // 31 December 2099

template <class T>
using Column = std::array<T, kInputCount>;

struct Inputs {
  Column<DateSerial> dates;          // 1801 .. 2099
  Column<DateSerial> others;         // 1801 .. 2099
  Column<DateSerial> any_dates;      // the whole int32_t range
  Column<DateSerial> lows;           // dates - 0 .. 400
  Column<DateSerial> highs;          // dates - 200 .. dates + 200
  Column<DateSerial> fiscal_starts;  // dates - 0..400, so about one in ten lies outside
  Column<std::int32_t> clock_times;  // HHMM, 0000 .. 2359
  Column<double> values;             // -1e6 .. 1e6
  Column<double> units;              // 0.01, 0.05, 0.25, 1, 5, 100
};

const Inputs& BenchInputs();

// Span starts and the short day counts of a span: first + span stays in 2099.
Column<DateSerial> SpanStarts(std::int32_t span);
Column<std::int16_t> DayCounts(std::int16_t largest);  // -largest .. largest

}  // namespace daykit::bench
