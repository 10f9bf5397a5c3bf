#!/usr/bin/env bash
# Builds the benchmark in a release configuration, runs it in full and writes
# bench/RESULTS.md: the machine, the command and the ratio table.
#
# usage: bench/run.sh [BUILD_DIR]     (default build/bench)
#   extra flags for the benchmark go in BENCH_FLAGS
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
flags=(--benchmark_min_time=0.2 --benchmark_repetitions=9
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
  --benchmark_color=false)
read -r -a extra <<<"${BENCH_FLAGS:-}"
flags+=(${extra[@]+"${extra[@]}"})

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDAYKIT_SANITIZE=OFF >/dev/null
cmake --build "$build" --target daykit_bench

load=$(cut -d ' ' -f 1-3 /proc/loadavg)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$build/bench/daykit_bench" "${flags[@]}" | tee "$log"

# The section bench/batch_bench.py writes is its own; it is kept as it stands.
batch=$(sed -n '/^## The daykit program in batch mode/,$p' bench/RESULTS.md 2>/dev/null || true)
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
{
  echo "# Benchmark results"
  echo
  echo "Written by \`bench/run.sh\` on $(date -u +%Y-%m-%d) from commit" \
    "$(git rev-parse --short HEAD 2>/dev/null || echo unknown)."
  echo
  echo "- Machine: ${cpu:-unknown CPU}, $(nproc) logical CPUs, $(uname -sr);" \
    "load average before the run: $load"
  echo "- Compiler: $(c++ --version | head -n 1); Google Benchmark $(dpkg-query -W -f='${Version}' libbenchmark-dev 2>/dev/null || echo '?')"
  echo "- Command: \`$build/bench/daykit_bench ${flags[*]}\`"
  echo
  echo "Nanoseconds per call (CPU time, median of the repetitions), one call per"
  echo "iteration over 4096 pre-generated inputs: dates from 1801 to 2099, spans of"
  echo "7, 365 and 30000 days for WorkDays, day counts within 7 and 30000 for BDate,"
  echo "values within 1e6 for RoundOff; the any_serial rows take every int32_t serial."
  echo "The entry points are those of the shipped libdaykit32.so, bound with dlopen"
  echo "and dlsym; each reference is compiled apart and called through a pointer the"
  echo "same way. The floor is an empty exported function of a module of the"
  echo "benchmark's own, called through a dlsym pointer. The /distinct rows cycle"
  echo "through a million distinct inputs instead, the _array rows answer 1000 of"
  echo "them a call (per element), and the python/ rows time the Python package on"
  echo "numpy's arrays (per element) and on single days beside numpy, measured by"
  echo "bench/numpy_busday.py in the same run."
  echo
  sed -n '/^floor (/,$p' "$log"
  # What the numbers of the last full run mean, written by whoever read them.
  if [ -f bench/NOTES.md ]; then
    echo
    cat bench/NOTES.md
  fi
  if [ -n "$batch" ]; then
    echo
    echo "$batch"
  fi
} >bench/RESULTS.md
echo "wrote bench/RESULTS.md"
