#!/usr/bin/env bash
# daykit on an X server that accepts connections and never answers (a stopped
# Xvfb): the popups give up as without a display (status 4) and the demo
# prints its table without them, each within the probe's bound.
# Usage: stopped_display.sh DAYKIT   (skips, status 77, without Xvfb)
set -euo pipefail

DAYKIT=$1
SKIP=77
source "$(dirname "$0")/../../../scripts/lib/xvfb.sh"

command -v Xvfb >/dev/null || { echo "SKIPPED: Xvfb is not installed"; exit $SKIP; }
cleanup() {
  [ -z "$XVFB_PID" ] || kill -CONT "$XVFB_PID" 2>/dev/null || true
  stop_xvfb
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

XVFB_OWN_SESSION=1 start_xvfb || fail "Xvfb did not start"
kill -STOP "$XVFB_PID"

# The probe and the library each wait 2 s, at the same time; 8 s leaves room
# for a slow (sanitized) build and still tells a bound from a hang.
check() {
  local expected_status=$1
  local expected_err=$2
  shift 2
  local start end status=0 err
  start=$(date +%s%N)
  err=$(timeout 30 "$DAYKIT" "$@" 2>&1 >/dev/null) || status=$?
  end=$(date +%s%N)
  local ms=$(((end - start) / 1000000))
  echo "daykit $*: status $status after $ms ms"
  [ "$status" -eq "$expected_status" ] || fail "daykit $*: status $status: $err"
  [ "$ms" -lt 8000 ] || fail "daykit $*: took $ms ms"
  [[ "$err" == *"$expected_err"* ]] || fail "daykit $*: stderr [$err]"
}

check 4 "did not answer within 2 s" calendar --date 2024-01-05
check 4 "did not answer within 2 s" calculator
check 0 "" demo
echo "stopped display: ok"
