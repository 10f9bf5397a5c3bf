#!/usr/bin/env bash
# X set-ups that used to hang a host or end it, one row each: an authority
# file that never ends (/dev/zero) or blocks (a FIFO), and servers (a small
# fake, fake_x_server.py) that answer the first probe and then stall: a
# partial set-up reply, a huge length field, a whole reply and then nothing,
# the connection closed after it, or an error for every request (resource
# ids it did not grant). Each row's host gets both popups' defined results
# in bounded time with nothing on standard error, and daykit's calendar
# exits 4 saying there is no display. The rows run side by side, each on a
# server of its own.   hostile_server_test.sh EDITION
source "$(dirname "$0")/gui_lib.sh"

edition=${1:-32}
if [ "$edition" = 16 ]; then LIB=$LIB16; else LIB=$LIB32; fi
FAKE_SERVER=$(dirname "$0")/fake_x_server.py
require_xvfb
start=$(serial 1999-03-15)
# A bound that tells a bounded wait from a hang on a loaded machine: each
# step waits 2 s at most, a hang for ever.
bound_ms=20000

# row: name, server (xvfb or a fake server's behaviour), XAUTHORITY (or -)
rows=(
  "zero-authority xvfb /dev/zero"
  "fifo-authority xvfb $WORK/fifo"
  "partial-setup partial -"
  "huge-length huge -"
  "silent-after-setup silent -"
  "closed-after-setup closes -"
  "refused-resource-ids errors -"
  "refused-after-probe errors-after-probe -"
)
mkfifo "$WORK/fifo"

# Runs "$@" bounded, writing its status and milliseconds into $WORK/$1.*
timed() {
  local name=$1 began status=0
  shift
  began=$(date +%s%N)
  timeout 60 "$@" >"$WORK/$name.out" 2>"$WORK/$name.err" || status=$?
  echo "$status $((($(date +%s%N) - began) / 1000000))" >"$WORK/$name.status"
}

run_row() {
  local name=$1 server=$2 authority=$3 fake=""
  if [ "$server" = xvfb ]; then
    start_xvfb || { echo "Xvfb did not start" >"$WORK/$name.setup"; return; }
  else
    python3 "$FAKE_SERVER" "$server" >"$WORK/$name.display" &
    fake=$!
    for _ in $(seq 400); do
      [ -s "$WORK/$name.display" ] && break
      sleep 0.05
    done
    [ -s "$WORK/$name.display" ] || { echo "the fake server did not start" >"$WORK/$name.setup"; return; }
    export DISPLAY=":$(cat "$WORK/$name.display")"
  fi
  if [ "$authority" = - ]; then unset XAUTHORITY; else export XAUTHORITY=$authority; fi
  timed "$name.host" "$HOST" "$LIB" "$edition" "cal:$start" calc
  timed "$name.daykit" "$DAYKIT" --edition "$edition" calendar --date 2024-01-05
  [ -z "$fake" ] || kill "$fake"
  stop_xvfb
}

pids=()
for row in "${rows[@]}"; do
  # shellcheck disable=SC2086
  run_row $row &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || true; done

for row in "${rows[@]}"; do
  read -r name _ <<<"$row"
  [ ! -e "$WORK/$name.setup" ] || fail "$name: $(cat "$WORK/$name.setup")"
  read -r status ms <"$WORK/$name.host.status"
  echo "$name: host status $status after $ms ms"
  [ "$status" -eq 0 ] || fail "$name: host exited with $status: $(cat "$WORK/$name.host.err")"
  [ "$ms" -lt "$bound_ms" ] || fail "$name: host took $ms ms"
  [ ! -s "$WORK/$name.host.err" ] || fail "$name: host's standard error: $(cat "$WORK/$name.host.err")"
  [ "$(cat "$WORK/$name.host.out")" = "$(printf 'cal %s\ncalc 0' "$start")" ] ||
    fail "$name: host printed [$(cat "$WORK/$name.host.out")]"
  read -r status ms <"$WORK/$name.daykit.status"
  echo "$name: daykit status $status after $ms ms: $(cat "$WORK/$name.daykit.err")"
  [ "$status" -eq 4 ] || fail "$name: daykit exited with $status: $(cat "$WORK/$name.daykit.err")"
  [ "$ms" -lt "$bound_ms" ] || fail "$name: daykit took $ms ms"
  [ "$(cat "$WORK/$name.daykit.out")" = 2024-01-05 ] ||
    fail "$name: daykit printed [$(cat "$WORK/$name.daykit.out")]"
  [ "$(wc -l <"$WORK/$name.daykit.err")" -eq 1 ] &&
    grep -q '^daykit: no display found (.*): the calendar returned its default at once$' \
      "$WORK/$name.daykit.err" || fail "$name: daykit said [$(cat "$WORK/$name.daykit.err")]"
  case $name in
  *-authority)
    grep -q "the X authority file .* is not a regular file" "$WORK/$name.daykit.err" ||
      fail "$name: daykit said [$(cat "$WORK/$name.daykit.err")]"
    ;;
  esac
done
echo "PASS: hostile servers $edition"
