#!/usr/bin/env bash
# Loading and unloading a public library, in the layout of this tree (the
# toolkit in the popup module) beside the layout before it (the toolkit in each
# library), both built in one run: what each library needs at run time, how
# long dlopen takes (and the floor: an empty module), and resident memory and
# descriptors over load, popup, unload cycles on a private Xvfb. Prints the
# table and writes it to bench/RELOAD_RESULTS.md.
#   bench/reload_bench.sh [BUILD_DIR] [BEFORE]   (default build/release, c975bc3)
# Environment: CYCLES (1000), SAMPLES (dlopen timings, 500), JOBS (6).
# Targets: only libc, libm, libstdc++ and libgcc_s needed; dlopen at most
# 0.5 ms median; resident memory within 2 MB of the first cycle's, and the
# descriptors as they were, over all cycles.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
before=${2:-c975bc3}
cycles=${CYCLES:-1000}
samples=${SAMPLES:-500}
for tool in bench/dlopen_time testing/hosts/reload_host bench/libdk_bench_floor.so; do
  [ -e "$build/$tool" ] || { echo "build $build first ($tool)" >&2; exit 1; }
done

work=$(mktemp -d)
source scripts/lib/xvfb.sh
trap 'stop_xvfb; rm -rf "$work"' EXIT

# The layout before, from git, built apart: only its two libraries.
mkdir "$work/before"
git archive "$before" | tar -x -C "$work/before"
cmake -S "$work/before" -B "$work/before-build" -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_TESTING=OFF >"$work/before.log" 2>&1 &&
  cmake --build "$work/before-build" -j "${JOBS:-6}" --target daykit32 daykit16 \
    >>"$work/before.log" 2>&1 || { tail -20 "$work/before.log"; exit 1; }
start_xvfb || { echo "Xvfb did not start" >&2; exit 1; }

needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p' | tr '\n' ' '; }
dlopen_ms() { "$build/bench/dlopen_time" "$1" "$samples"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
# "first last peak growth fds_first fds_peak" over the cycles of one kind.
cycles_of() {
  "$build/testing/hosts/reload_host" "$1" "$2" "$cycles" "$3" | awk '
    $1 == "cycle" && $2 == 1 { first = $3; fds = $4 }
    $1 == "cycle" { last = $3 }
    $1 == "peak" { printf "%d %d %d %d %d %d\n", first, last, $2, $2 - first, fds, $3 }'
}

floor=$(dlopen_ms "$build/bench/libdk_bench_floor.so")
{
  echo "# Loading and unloading the libraries"
  echo
  echo "Written by \`bench/reload_bench.sh $build $before\` on $(date -u +%Y-%m-%d) from commit" \
    "$(git rev-parse --short HEAD 2>/dev/null || echo unknown); before: $before built alongside."
  echo "Machine: $(nproc) logical CPUs, load average $(cut -d ' ' -f 1-3 /proc/loadavg)."
  echo
  echo "dlopen with RTLD_NOW, then dlclose, $samples times; milliseconds for dlopen alone"
  echo "(median, 10th and 90th percentile). The floor is an empty module: $floor."
  echo
  echo "| edition | layout | DT_NEEDED | dlopen ms (median p10 p90) | ratio to before | ratio to floor |"
  echo "|---|---|---|---|---|---|"
  for edition in 32 16; do
    old=$(dlopen_ms "$work/before-build/lib/libdaykit$edition.so")
    new=$(dlopen_ms "$build/lib/libdaykit$edition.so")
    echo "| $edition | before | $(needed "$work/before-build/lib/libdaykit$edition.so") | $old | 1.00 | $(ratio "${old%% *}" "${floor%% *}") |"
    echo "| $edition | after | $(needed "$build/lib/libdaykit$edition.so") | $new | $(ratio "${new%% *}" "${old%% *}") | $(ratio "${new%% *}" "${floor%% *}") |"
  done
  echo
  echo "$cycles cycles of dlopen, one popup closed by Escape once drawn (or none), dlclose;"
  echo "resident memory in KB after the first cycle, after the last, the most after any"
  echo "but the first, and that less the first; open descriptors after the first and the most after."
  echo
  echo "| edition | layout | popup | RSS first | RSS last | RSS peak | growth | fds first | fds peak |"
  echo "|---|---|---|---|---|---|---|---|---|"
  for edition in 32 16; do
    for what in none cal calc; do
      for layout in before after; do
        if [ $layout = before ]; then lib=$work/before-build/lib/libdaykit$edition.so; else lib=$build/lib/libdaykit$edition.so; fi
        read -r first last peak growth fds fds_peak <<<"$(cycles_of "$lib" "$edition" "$what")"
        echo "| $edition | $layout | $what | $first | $last | $peak | $growth | $fds | $fds_peak |"
      done
    done
  done
} | tee "$work/results.md"
cp "$work/results.md" bench/RELOAD_RESULTS.md
echo "wrote bench/RELOAD_RESULTS.md"
