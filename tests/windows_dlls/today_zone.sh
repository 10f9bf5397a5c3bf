#!/usr/bin/env bash
# "Today" on Windows under TZ, against date(1) with the same TZ: daykit.exe's
# own (cadate today), a DLL's today flag (cadate --today) and the calendar
# opened on today (daykit.exe calendar where nobody can see it, which returns
# its start at once). Zones named as Linux names them are the system's zone,
# which Wine takes from TZ; the fixed forms are read from TZ itself.
# Kiritimati (UTC+14) and Pago Pago (UTC-11) are on another day than UTC at
# every hour, one or the other.
# Usage: today_zone.sh WINE BUILD_DIR HIDDEN_STATION_EXE
# shellcheck source=tests/support/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/harness.sh"

WINE=$1
BUILD=$2
HOST=$3
DAYKIT=$BUILD/lib/daykit.exe
daykit_windows=Z:${DAYKIT//\//\\}
export LC_ALL=C

# What the three say today under the environment of "$@": one line,
# "cadate|cadate --today|calendar".
todays() {
  local cadate flag calendar
  cadate=$(env "$@" timeout 60 "$WINE" "$DAYKIT" --trim cadate today | tr -d '\r')
  flag=$(env "$@" timeout 60 "$WINE" "$DAYKIT" --trim cadate --today | tr -d '\r')
  calendar=$(env "$@" timeout 90 "$WINE" "$HOST" run "\"$daykit_windows\" calendar" 2>/dev/null |
    tr -d '\r') || true
  echo "$cadate|$flag|$calendar"
}
expected() { env "$@" date '+%-d-%b-%Y|%-d-%b-%Y|%F'; }

for zone in - Pacific/Kiritimati Pacific/Pago_Pago Asia/Kolkata America/St_Johns UTC "" JST-9 \
  "<+1345>-13:45" "<-11>11"; do
  if [ "$zone" = - ]; then environment=(-u TZ); else environment=("TZ=$zone"); fi
  # A day that changes during the row is asked again.
  for _ in 1 2; do
    before=$(expected "${environment[@]}")
    got=$(todays "${environment[@]}")
    [ "$(expected "${environment[@]}")" = "$before" ] && break
  done
  [ "$got" = "$before" ] || fail "TZ=$zone: daykit says $got, date $before"
  echo "TZ=$zone: $got"
done
echo "today: ok"
