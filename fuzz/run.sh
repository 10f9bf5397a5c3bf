#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (every report fatal), then runs every target at
# once for the given number of seconds.
#
#   fuzz/run.sh [seconds] [build-dir] [target...]
#
# seconds defaults to 60, build-dir to build-fuzz, the targets to all of them.
# New inputs go to <build-dir>/corpus/<target> (the saved corpus in
# fuzz/corpus/<target> is read, never written); a failing input is written to
# <build-dir>/artifacts/<target>/ and the script exits 1. FUZZ_MERGE=1 merges
# what the run found into the saved corpus afterwards, keeping it minimal;
# FUZZ_FLAGS adds libFuzzer options (FUZZ_FLAGS=-max_len=16384).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${2:-build-fuzz}
shift $(($# < 2 ? $# : 2))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(pure_functions values descriptions calculator32 calculator16 calendar holiday_file)

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g"
cmake -S . -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DDAYKIT_FUZZ=ON \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" >/dev/null
cmake --build "$build" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$build/artifacts/$t"
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$t/" ${FUZZ_FLAGS:-} \
    "$build/corpus/$t" "fuzz/corpus/$t" >"$build/fuzz_$t.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz_$t.log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz_$t: clean, $runs inputs in ${seconds}s"
  else
    status=1
    echo "fuzz_$t: FAILED, see $build/fuzz_$t.log and $build/artifacts/$t/"
    grep -m5 -E 'invariant failed|ERROR: |runtime error' "$build/fuzz_$t.log" || true
  fi
done

if [ "${FUZZ_MERGE:-0}" = 1 ]; then
  for t in "${targets[@]}"; do
    "$build/fuzz/fuzz_$t" -merge=1 "fuzz/corpus/$t" "$build/corpus/$t" >>"$build/fuzz_$t.log" 2>&1
  done
fi
exit $status
