#!/usr/bin/env bash
# --date-format's %s, %z and %Z under Wine, against the system's date program
# with the same TZ: zones named as Linux names them (which Windows' own rules
# must then give), TZ unset (the system's zone), and the fixed zones read from
# TZ itself. Each zone's days are one batch run: the 1st and 15th of every
# month of 2016 to 2030 and the days around clocks changing in 2024, as bdate
# gives them back (a weekend day moves on to the Monday, which date is then
# asked about).
# %Z: for a fixed zone the text date prints; for the others the system's own
# names, as many different ones over the days as date prints.
# Usage: date_zone.sh WINE DAYKIT_EXE
# shellcheck source=tests/support/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/harness.sh"

WINE=$1
DAYKIT=$2

days=()
for year in $(seq 2016 2030); do
  for month in 01 02 03 04 05 06 07 08 09 10 11 12; do days+=("$year-$month-01" "$year-$month-15"); done
done
days+=(2024-03-09 2024-03-10 2024-03-11 2024-03-30 2024-03-31 2024-04-01 2024-04-06 2024-04-07
  2024-10-05 2024-10-06 2024-10-07 2024-10-26 2024-10-27 2024-10-28 2024-11-02 2024-11-03 2024-11-04)
printf '%s 0\n' "${days[@]}" >"$work/days"

# zone|kind: "named" for the system's rules, "fixed" for TZ read as written.
for row in "-|named" "Europe/Berlin|named" "America/New_York|named" "Australia/Sydney|named" \
  "Asia/Kolkata|named" "UTC|fixed" "|fixed" "JST-9|fixed" "<+0530>-5:30|fixed" "XYZ3:30|fixed"; do
  zone=${row%|*} kind=${row#*|}
  if [ "$zone" = - ]; then environment=(-u TZ); else environment=("TZ=$zone"); fi
  status=0
  env "${environment[@]}" timeout 60 "$WINE" "$DAYKIT" bdate - --date-format '%F %s %z|%Z' \
    <"$work/days" 2>"$work/err" | tr -d '\r' >"$work/out" || status=$?
  [ "$status" -eq 0 ] && [ "$(wc -l <"$work/out")" -eq ${#days[@]} ] ||
    fail "TZ=$zone: status $status, $(wc -l <"$work/out") lines, $(cat "$work/err")"
  env "${environment[@]}" date -f <(cut -d' ' -f1 "$work/out") '+%F %s %z|%Z' >"$work/expected"
  if [ "$kind" = fixed ]; then
    diff "$work/expected" "$work/out" >"$work/diff" || fail "TZ=$zone: date | daykit: $(head -5 "$work/diff")"
  else
    diff <(cut -d'|' -f1 "$work/expected") <(cut -d'|' -f1 "$work/out") >"$work/diff" ||
      fail "TZ=$zone: %s %z, date | daykit: $(head -5 "$work/diff")"
    names() { cut -d'|' -f2 "$1" | sort -u; }
    [ -z "$(cut -d'|' -f2 "$work/out" | grep -x '')" ] || fail "TZ=$zone: an empty %Z"
    [ "$(names "$work/expected" | wc -l)" -eq "$(names "$work/out" | wc -l)" ] ||
      fail "TZ=$zone: %Z $(names "$work/out" | tr '\n' ',') for date's $(names "$work/expected" | tr '\n' ',')"
  fi
  echo "TZ=$zone: ${#days[@]} days as date gives them ($(cut -d'|' -f2 "$work/out" | sort -u | tr '\n' ',' | sed 's/,$//'))"
done
echo "date zones: ok"
