// Registers a measurement that makes one call per iteration, cycling through
// pre-generated inputs by index: the kInputCount of inputs.h, or as many as
// given (the distinct-input rows take a million, more than a branch
// predictor or the caches learn).
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "bench/inputs.h"

namespace daykit::bench {

template <class Call>
void Register(const std::string& name, Call call, std::size_t count = kInputCount) {
  benchmark::RegisterBenchmark(name.c_str(), [call, count](benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
      call(i);
      if (++i == count) i = 0;
    }
  });
}

// A measurement whose iteration handles `elements` inputs at once (an array
// call), call(first) starting at input `first`; the time reported is per
// element (TimingReporter divides by the "elements" counter).
template <class Call>
void RegisterPerElement(const std::string& name, Call call, std::size_t elements,
                        std::size_t count) {
  benchmark::RegisterBenchmark(name.c_str(), [call, elements, count](benchmark::State& state) {
    std::size_t first = 0;
    for (auto _ : state) {
      call(first);
      first += elements;
      if (first + elements > count) first = 0;
    }
    state.counters["elements"] = static_cast<double>(elements);
  });
}

}  // namespace daykit::bench
