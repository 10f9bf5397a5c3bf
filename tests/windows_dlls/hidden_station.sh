#!/usr/bin/env bash
# The popups where nobody can see them: in a window station that is not
# visible (made by hidden_station.exe, as a service's or a logged-off task's
# is), each edition's CCalendar and Calculator return their defined results at
# once, and daykit.exe's calendar and calculator print theirs and exit 4 with
# the reason, as without a display.
# Usage: hidden_station.sh WINE BUILD_DIR HIDDEN_STATION_EXE
# shellcheck source=tests/support/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/harness.sh"

WINE=$1
BUILD=$2
HOST=$3

windows_path() { printf 'Z:%s' "${1//\//\\}"; }
# Today's day number by date(1) (serial 0 is 1800-12-28, 61730 days before 1970).
today_serial() { echo $(($(date -u -d "$(date +%F)" +%s) / 86400 + 61730)); }

# Runs hidden_station.exe; sets OUT, ERR (carriage returns dropped), STATUS
# and SECONDS_TAKEN.
run() {
  STATUS=0
  local start=$SECONDS
  timeout 90 "$WINE" "$HOST" "$@" >"$work/out" 2>"$work/err" || STATUS=$?
  SECONDS_TAKEN=$((SECONDS - start))
  OUT=$(tr -d '\r' <"$work/out")
  ERR=$(tr -d '\r' <"$work/err")
}

for edition in 32 16; do
  before=$(today_serial)
  run popups "$(windows_path "$BUILD/lib/daykit$edition.dll")" "$edition"
  after=$(today_serial)
  [ "$STATUS" -ne 2 ] || fail "no window station nobody sees: $OUT"
  [ "$STATUS" -eq 0 ] || fail "daykit$edition.dll's popups: status $STATUS [$OUT] [$ERR]"
  today=$(sed -n 's/^today //p' <<<"$OUT")
  [ "$today" = "$before" ] || [ "$today" = "$after" ] || fail "CCalendar(0) is $today, not $before"
  expected=$(printf 'CCalendar(81457) = 81457\ntoday %s\nCalculator(0) = 0' "$today")
  [ "$OUT" = "$expected" ] || fail "daykit$edition.dll's popups: [$OUT]"
  [ "$SECONDS_TAKEN" -lt 15 ] || fail "daykit$edition.dll's popups took $SECONDS_TAKEN s"
  echo "daykit$edition.dll: both popups returned at once (${SECONDS_TAKEN} s with Wine's start)"
done

# daykit.exe: arguments|what it prints.
daykit=$(windows_path "$BUILD/lib/daykit.exe")
for row in "calendar --date 2024-01-05|2024-01-05" "--edition 16 calendar --date 2024-01-05|2024-01-05" \
  "calculator|0" "--edition 16 calculator|0"; do
  arguments=${row%|*} printed=${row#*|}
  run run "\"$daykit\" $arguments"
  [ "$STATUS" -eq 4 ] && [ "$OUT" = "$printed" ] ||
    fail "daykit.exe $arguments: status $STATUS [$OUT] [$ERR]"
  [[ "$ERR" == "daykit: no display found (the window station is not visible: "* ]] ||
    fail "daykit.exe $arguments: [$ERR]"
  [ "$(wc -l <<<"$ERR")" -eq 1 ] || fail "daykit.exe $arguments: more than one line [$ERR]"
done
echo "daykit.exe: exit 4 at once, with its reason: $ERR"
echo "hidden window station: ok"
