#!/usr/bin/env bash
# daykit's popups on a display of their own (Xvfb): the answer on stdout and
# status 0, and the demo opening both popups after its table.
# Usage: popups_on_display.sh DAYKIT BACKEND   (skips, status 77, without a GUI)
set -euo pipefail

DAYKIT=$1
BACKEND=$2
SKIP=77
WORK=$(mktemp -d)
source "$(dirname "$0")/../../../scripts/lib/xvfb.sh"

cleanup() {
  stop_xvfb
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

if [ "$BACKEND" != fltk ]; then
  echo "SKIPPED: the libraries are built without a window backend"
  exit $SKIP
fi
for tool in Xvfb xdotool numlockx; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit $SKIP; }
done

start_xvfb || fail "Xvfb did not start"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "$0")/../lsan_display.supp:print_suppressions=0"
numlockx on

# Runs daykit in the background; its output goes to $WORK/out and $WORK/err.
# START_WITH, when set, is a command that daykit runs under.
START_WITH=()
start() {
  timeout 60 "${START_WITH[@]}" "$DAYKIT" "$@" >"$WORK/out" 2>"$WORK/err" &
  DAYKIT_PID=$!
}

# Focuses the visible window with this title (waiting for it) and types keys.
keys_to() {
  local title=$1
  shift
  local wid
  wid=$(timeout 10 xdotool search --sync --onlyvisible --name "^$title\$" | head -n1) ||
    fail "no $title window: $(cat "$WORK/out" "$WORK/err")"
  xdotool windowfocus --sync "$wid"
  for key in "$@"; do
    xdotool key "$key"
  done
}

# Waits for daykit and checks its status, its stdout and an empty stderr.
finish() {
  local expected=$1
  local status=0
  wait "$DAYKIT_PID" || status=$?
  [ "$status" -eq 0 ] || fail "daykit exited with $status: $(cat "$WORK/err")"
  [ ! -s "$WORK/err" ] || fail "stderr not empty: $(cat "$WORK/err")"
  [ "$(cat "$WORK/out")" = "$expected" ] || fail "stdout [$(cat "$WORK/out")], expected [$expected]"
}

for edition in 32 16; do
  # Esc closes the calendar, which returns the date it shows.
  start --edition "$edition" calendar --date 2024-01-05
  keys_to Calendar Escape
  finish 2024-01-05

  start --edition "$edition" --by-ordinal --serial calendar --date 2024-01-05
  keys_to Calendar Escape
  finish 81457

  start --edition "$edition" calculator
  keys_to Calculator 7 asterisk 6 Return Escape
  finish 42
done

# Started by a parent that ignores SIGCHLD (as service managers do): the
# probe's child is reaped unasked, and the pick still comes with status 0.
START_WITH=(perl -e '$SIG{CHLD} = "IGNORE"; exec @ARGV or die "exec: $!"')
start calendar --date 2024-01-05
keys_to Calendar Right Escape
finish 2024-01-06
start calculator
keys_to Calculator 7 asterisk 6 Return Escape
finish 42
START_WITH=()

# Fontconfig finds no font: the calendar returns its start date without a
# window, and daykit says why with status 4.
printf '<?xml version="1.0"?>\n<fontconfig></fontconfig>\n' >"$WORK/empty.conf"
status=0
FONTCONFIG_FILE=$WORK/empty.conf timeout 60 "$DAYKIT" calendar --date 2024-01-05 \
  >"$WORK/out" 2>"$WORK/err" || status=$?
[ "$status" -eq 4 ] || fail "no fonts: status $status: $(cat "$WORK/err")"
[ "$(cat "$WORK/out")" = 2024-01-05 ] || fail "no fonts: stdout [$(cat "$WORK/out")]"
grep -q '^daykit: no font found (.*): the calendar returned its default at once$' "$WORK/err" ||
  fail "no fonts: stderr [$(cat "$WORK/err")]"
[ "$(wc -l <"$WORK/err")" -eq 1 ] || fail "no fonts: stderr [$(cat "$WORK/err")]"

# The demo: the table, then each popup in turn.
start demo
keys_to Calendar Escape
keys_to Calculator Escape
status=0
wait "$DAYKIT_PID" || status=$?
[ "$status" -eq 0 ] || fail "demo exited with $status: $(cat "$WORK/err")"
today=$(date +%F)
grep -q "^CCalendar(0) returned $today\$" "$WORK/out" || fail "demo: $(cat "$WORK/out")"
grep -q '^Calculator(0) returned 0$' "$WORK/out" || fail "demo: $(cat "$WORK/out")"
grep -q 'No display' "$WORK/out" && fail "demo found no display"
echo "popups on display: ok"
