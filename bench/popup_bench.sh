#!/usr/bin/env bash
# Popup benchmark (not a test): under a private Xvfb, the time from a popup
# call to its first drawn frame and from Escape to the call's return, for the
# first popup of a process (display and fonts opened on the way) and for later
# ones, and resident memory over a thousand open/close cycles.
#   bench/popup_bench.sh [BUILD_DIR]     (default build/release)
# Targets: first popup <= 30 ms, later popups <= 3 ms, memory flat after the
# first popup.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
host=$build/testing/hosts/popup_host
[ -x "$host" ] || { echo "build $build first (popup_host)" >&2; exit 1; }

work=$(mktemp -d)
source scripts/lib/xvfb.sh
trap 'stop_xvfb; rm -rf "$work"' EXIT
start_xvfb || { echo "Xvfb did not start" >&2; exit 1; }

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for edition in 32 16; do
  library=$build/lib/libdaykit$edition.so
  for what in cal calc; do
    : >"$work/first"
    for _ in $(seq 20); do
      "$host" "$library" "$edition" "timed:1:$what" | awk '$1 == "timed" { print $3, $4 }' >>"$work/first"
    done
    "$host" "$library" "$edition" "timed:1000:$what" | awk '$1 == "timed" && $2 > 1 { print $3, $4 }' >"$work/later"
    printf 'edition %s %-4s first popup: frame %6.2f ms, return %5.2f ms | later: frame %5.2f ms, return %5.2f ms (medians)\n' \
      "$edition" "$what" \
      "$(cut -d' ' -f1 "$work/first" | median)" "$(cut -d' ' -f2 "$work/first" | median)" \
      "$(cut -d' ' -f1 "$work/later" | median)" "$(cut -d' ' -f2 "$work/later" | median)"
  done
  "$host" "$library" "$edition" cycles:1000:calc | awk -v e="$edition" '
    { rss[$2] = $3; fds[$2] = $4 }
    END { printf "edition %s 1000 calculator cycles: RSS %d KB after the first, %d after the tenth, %d after the last; descriptors %d, %d\n",
          e, rss[1], rss[10], rss[1000], fds[1], fds[1000] }'
done
