#!/usr/bin/env bash
# Picks at a person's pace: daykit's calendar and calculator, both editions,
# on a display without a window manager and on one with openbox, each kept
# open 3 s, 12 s or past every deadline of daykit's display probe (2 s for
# the server's answer, 20 s for the font check) before its keys come. Every
# one prints its pick, exits 0 and writes nothing on standard error. The
# eight popups are open at the same time, so the test lasts about as long as
# the longest hold.
# Usage: slow_pick.sh DAYKIT   (skips, status 77, without Xvfb, xdotool or openbox)
# shellcheck source=tests/support/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../support/harness.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/lib/xvfb.sh"
daykit=$1

for tool in Xvfb xdotool xprop openbox; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "$0")/../lsan_display.supp:print_suppressions=0"

children=() # servers, the window manager and the daykit runs, ended at exit
trap 'for pid in "${children[@]}"; do kill "$pid" 2>/dev/null || true; done; rm -rf "$work"' EXIT

start_xvfb || fail "Xvfb did not start"
children+=("$XVFB_PID")
plain=$DISPLAY
start_xvfb || fail "the second Xvfb did not start"
children+=("$XVFB_PID")
managed=$DISPLAY
openbox --sm-disable >/dev/null 2>&1 &
children+=($!)
for _ in $(seq 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep 'window id' >/dev/null && break
  sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep 'window id' >/dev/null || fail "openbox did not start"

# display edition command hold-seconds keys expected-output
rows=(
  "plain 32 calendar 3 Right,Return 2024-01-06"
  "plain 16 calculator 12 7,asterisk,6,Return,Escape 42"
  "plain 16 calendar 23 Down,Return 2024-01-12"
  "plain 32 calculator 23 9,minus,2,Return,Escape 7"
  "managed 16 calendar 3 Left,Return 2024-01-04"
  "managed 32 calculator 12 8,plus,5,Return,Escape 13"
  "managed 32 calendar 23 Up,Return 2023-12-29"
  "managed 16 calculator 23 6,slash,4,Return,Escape 1.5"
)
declare -A pid window
started=$(date +%s%N)
for i in "${!rows[@]}"; do
  read -r where edition command _ <<<"${rows[$i]}"
  arguments=("$command")
  [ "$command" = calendar ] && arguments+=(--date 2024-01-05)
  DISPLAY=${!where} "$daykit" --edition "$edition" "${arguments[@]}" \
    >"$work/out$i" 2>"$work/err$i" &
  pid[$i]=$!
  children+=("${pid[$i]}")
done
for i in "${!rows[@]}"; do
  read -r where _ <<<"${rows[$i]}"
  window[$i]=$(DISPLAY=${!where} timeout 30 xdotool search --sync --onlyvisible --pid "${pid[$i]}" |
    head -n1) || true
  [ -n "${window[$i]}" ] || fail "${rows[$i]}: no window: $(cat "$work/err$i")"
done

# Holds in order of length: each popup gets its keys once its time has come.
for i in $(for i in "${!rows[@]}"; do
  read -r _ _ _ hold _ <<<"${rows[$i]}"
  echo "$hold $i"
done | sort -n | awk '{ print $2 }'); do
  read -r where edition command hold keys _ <<<"${rows[$i]}"
  while [ $(($(date +%s%N) - started)) -lt $((hold * 1000000000)) ]; do sleep 0.1; done
  kill -0 "${pid[$i]}" 2>/dev/null || fail "${rows[$i]}: daykit ended before its keys came: $(cat "$work/err$i")"
  if [ "$where" = managed ]; then
    DISPLAY=$managed xdotool windowactivate --sync "${window[$i]}"
  else
    DISPLAY=$plain xdotool windowfocus --sync "${window[$i]}"
  fi
  # shellcheck disable=SC2046
  DISPLAY=${!where} xdotool key --delay 20 $(tr , ' ' <<<"$keys")
  echo "${rows[$i]% * *}: keys after $((($(date +%s%N) - started) / 1000000)) ms"
done

for i in "${!rows[@]}"; do
  expected=${rows[$i]##* }
  for _ in $(seq 600); do
    kill -0 "${pid[$i]}" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "${pid[$i]}" 2>/dev/null && fail "${rows[$i]}: daykit still runs 30 s after its keys"
  status=0
  wait "${pid[$i]}" || status=$?
  [ "$status" -eq 0 ] || fail "${rows[$i]}: daykit exited with $status: $(cat "$work/err$i")"
  [ ! -s "$work/err$i" ] || fail "${rows[$i]}: standard error: $(cat "$work/err$i")"
  [ "$(cat "$work/out$i")" = "$expected" ] || fail "${rows[$i]}: printed [$(cat "$work/out$i")]"
done
echo "slow picks: ok"
