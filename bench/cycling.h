// Registers a measurement that makes one call per iteration, cycling through
// the kInputCount pre-generated inputs by index.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "bench/inputs.h"

namespace daykit::bench {

template <class Call>
void Register(const std::string& name, Call call) {
  benchmark::RegisterBenchmark(name.c_str(), [call](benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
      call(i);
      i = (i + 1) % kInputCount;
    }
  });
}

}  // namespace daykit::bench
