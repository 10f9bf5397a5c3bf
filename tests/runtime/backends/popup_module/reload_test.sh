#!/usr/bin/env bash
# Loading, one popup, unloading, over and over on a private Xvfb: resident
# memory stays within 2 MB of what it was after the first cycle, and the
# descriptors as they were.   reload_test.sh RELOAD_HOST LIBRARY EDITION CYCLES [SANITIZED]
# With SANITIZED (1) memory is not bounded: AddressSanitizer's own records of
# each load stay resident (about 100 KB a cycle even without a popup); the leak
# check at exit covers that build instead.
set -euo pipefail
host=$1
library=$2
edition=$3
cycles=$4
sanitized=${5:-0}
SKIP=77
work=$(mktemp -d)
source "$(dirname "$0")/../../../../scripts/lib/xvfb.sh"
trap 'stop_xvfb; rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
command -v Xvfb >/dev/null || { echo "SKIPPED: Xvfb is not installed"; exit $SKIP; }
start_xvfb || fail "Xvfb did not start"
# Under AddressSanitizer freed memory would wait in its quarantine.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:quarantine_size_mb=0:thread_local_quarantine_size_kb=0"

for what in none cal calc; do
  timeout 240 "$host" "$library" "$edition" "$cycles" "$what" >"$work/out" 2>"$work/err" ||
    fail "$what: host status $?: $(head -5 "$work/err")"
  [ ! -s "$work/err" ] || fail "$what: standard error: $(head -5 "$work/err")"
  read -r _ _ rss1 fds1 <<<"$(grep '^cycle 1 ' "$work/out")"
  read -r _ peak_rss peak_fds <<<"$(grep '^peak ' "$work/out")"
  echo "$what: after the first cycle $rss1 KB, $fds1 descriptors; at most $peak_rss KB, $peak_fds after it"
  [ "$peak_fds" -le "$fds1" ] || fail "$what: descriptors $fds1 -> $peak_fds"
  [ "$sanitized" = 1 ] || [ $((peak_rss - rss1)) -le 2048 ] ||
    fail "$what: resident memory $rss1 -> $peak_rss KB"
done
echo "PASS: $cycles reload cycles, edition $edition"
