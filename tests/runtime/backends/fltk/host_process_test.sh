#!/usr/bin/env bash
# What a popup leaves of the host's process, through the shipped libraries:
# the exports, a broken pipe, closed descriptors, no fonts, little memory,
# fontconfig's complaints, a shared standard error, a fork, no files written.
# Under a private Xvfb, driven with xdotool and xclip.
#   host_process_test.sh CASE [EDITION]
source "$(dirname "$0")/gui_lib.sh"
gui_case "$@"

case $case_name in
linkage)
  # Each edition exports its fourteen names and nothing of the toolkit.
  # grep reads all its input (no -q): stopping at the first match would end
  # the writer with SIGPIPE, and under pipefail a found name would read as none.
  for library in "$LIB32" "$LIB16"; do
    count=$(nm -D --defined-only "$library" | awk '$2 ~ /^[TDBRVWi]$/' | wc -l)
    [ "$count" -eq 14 ] || fail "$library exports $count names"
    ! nm -D "$library" | grep -E 'Fl_|fl_' >/dev/null || fail "$library exposes toolkit symbols"
    ! readelf -d "$library" | grep fltk >/dev/null || fail "$library needs a toolkit library at run time"
  done
  ;;

broken_pipe)
  # A SIGPIPE raised on the popup's thread while it runs (a write to a server
  # just gone) does not end the host; popups go on working.
  start_xvfb_or_fail
  timeout 60 "$HOST" "$LIB" "$edition" sigpipe cycles:1:cal >"$WORK/out" 2>"$WORK/err" ||
    fail "host exited with $?"
  [ ! -s "$WORK/err" ] || fail "standard error: $(cat "$WORK/err")"
  [ "$(head -n1 "$WORK/out")" = "cal 70133" ] || fail "output [$(cat "$WORK/out")]"
  [ "$(wc -l <"$WORK/out")" -eq 2 ] || fail "output [$(cat "$WORK/out")]"
  ;;

closed_descriptors)
  # A host started with descriptor 0, 1 or 2 closed: two popups return what
  # was typed, the descriptor is closed again after them (the first one's
  # Copy started the clipboard's thread and connection too), and the host's
  # later write to it reaches no X connection, so the next popup works too.
  start_xvfb_or_fail
  for fd in 0 1 2; do
    rm -f "$WORK/in"
    start_host "$LIB" "$edition" "closed:$fd" calc calc "fd:$fd" "write:$fd" calc
    calculate "1 KP_Add 2 Return alt+y" 1
    expect_clipboard "3.               "
    calculate "4 shift+8 5 Return" 2
    wait_lines 3
    calculate "7 Return" 4
    finish_host "$(printf 'calc 3\ncalc 20\nfd %s closed\ncalc 7' "$fd")"
  done
  ;;

no_fonts)
  # Fontconfig finds no font at all: every popup returns its defined result
  # at once and the host goes on.
  start_xvfb_or_fail
  start=$(serial 1999-03-15)
  printf '<?xml version="1.0"?>\n<fontconfig></fontconfig>\n' >"$WORK/empty.conf"
  FONTCONFIG_FILE=$WORK/empty.conf timeout 60 "$HOST" "$LIB" "$edition" "cal:$start" calc \
    "cal:$start" calc >"$WORK/out" 2>"$WORK/err" || fail "host exited with $?"
  [ ! -s "$WORK/err" ] || fail "standard error: $(cat "$WORK/err")"
  [ "$(cat "$WORK/out")" = "$(printf 'cal %s\ncalc 0\ncal %s\ncalc 0' "$start" "$start")" ] ||
    fail "output [$(cat "$WORK/out")]"
  ;;

low_memory)
  # Under an address-space limit every popup returns its defined result and
  # the host goes on, whatever the limit; with room to spare the windows open.
  # The limits step finely from what the host holds before its first popup.
  if ldd "$HOST" | grep libasan >/dev/null; then # no -q: see linkage
    echo "SKIPPED: the sanitizer's shadow memory leaves no room for an address-space limit"
    exit $SKIP
  fi
  start_xvfb_or_fail
  start_host "$LIB" "$edition" pause
  wait_lines 1
  base=$(awk '/^VmSize:/ { print $2 }' "/proc/$(host_process)/status")
  echo >&3
  finish_host paused
  # Whatever window opens is closed again at once. A key that could not be
  # sent (the server busy) is sent again on the next round; the helper ends
  # with the test.
  (while sleep 0.1; do
    xdotool key Escape 2>/dev/null || true
  done) &
  HELPER_PID=$!
  expected=$(printf 'cal 70133\ncalc 0\ncal 70133\ncalc 0')
  loaded=0
  for extra in $(seq 0 128 8192) 65536; do
    status=0
    (
      ulimit -v $((base + extra))
      exec timeout 30 "$HOST" "$LIB" "$edition" cal:70133 calc cal:70133 calc
    ) >"$WORK/out" 2>"$WORK/err" || status=$?
    # Below what loading the library takes, the host cannot start.
    [ "$status" -eq 2 ] && grep -q "failed to map segment" "$WORK/err" && continue
    loaded=$((loaded + 1))
    [ "$status" -eq 0 ] || fail "limit +$extra KB: host exited with $status: $(cat "$WORK/err")"
    [ ! -s "$WORK/err" ] || fail "limit +$extra KB: standard error: $(cat "$WORK/err")"
    [ "$(cat "$WORK/out")" = "$expected" ] || fail "limit +$extra KB: output [$(cat "$WORK/out")]"
  done
  echo "base $base KB, loaded under $loaded limits"
  [ "$loaded" -ge 40 ] || fail "the host loaded the library under only $loaded limits"
  ;;

data_limit)
  # Under a data-segment limit (RLIMIT_DATA, which an address-space limit
  # does not cover) every popup returns its defined result and the host goes
  # on: the limits step from a little above what the host holds before its
  # first popup.
  if ldd "$HOST" | grep libasan >/dev/null; then # no -q: see linkage
    echo "SKIPPED: the sanitizer's shadow memory counts as data and leaves no room for a limit"
    exit $SKIP
  fi
  start_xvfb_or_fail
  start_host "$LIB" "$edition" pause
  wait_lines 1
  base=$(awk '/^VmData:/ { print $2 }' "/proc/$(host_process)/status")
  echo >&3
  finish_host paused
  expected=$(printf 'cal 70133\ncalc 0\ncal 70133\ncalc 0')
  for extra in $(seq 200 150 2048); do
    status=0
    (
      ulimit -d $((base + extra))
      exec timeout 30 "$HOST" "$LIB" "$edition" cal:70133 calc cal:70133 calc
    ) >"$WORK/out" 2>"$WORK/err" || status=$?
    [ "$status" -eq 0 ] || fail "data limit +$extra KB: host exited with $status: $(cat "$WORK/err")"
    [ ! -s "$WORK/err" ] || fail "data limit +$extra KB: standard error: $(cat "$WORK/err")"
    [ "$(cat "$WORK/out")" = "$expected" ] ||
      fail "data limit +$extra KB: output [$(cat "$WORK/out")]"
  done
  echo "base $base KB of data"
  ;;

fontconfig_errors)
  # A configuration file fontconfig cannot parse: it complains and falls
  # back to its built-in font folders. The popups work; what reaches the
  # host's standard error is fontconfig's own report of the file, nothing of
  # ours (descriptor 2 stays the host's).
  start_xvfb_or_fail
  printf '<?xml version="1.0"?>\n<fontconfig><dir>/usr/share/fonts</dir>\n<broken\n' \
    >"$WORK/broken.conf"
  export FONTCONFIG_FILE=$WORK/broken.conf
  start_host "$LIB" "$edition" calc "cal:70133"
  calculate "1 KP_Add 2 Return" 1
  focused_window Calendar >/dev/null
  xdotool key Escape
  exec 3>&-
  status=0
  wait "$HOST_PID" || status=$?
  HOST_PID=""
  [ "$status" -eq 0 ] || fail "host exited with $status: $(cat "$WORK/err")"
  ! grep -qv '^Fontconfig ' "$WORK/err" || fail "standard error beyond fontconfig's: $(cat "$WORK/err")"
  [ "$(cat "$WORK/out")" = "$(printf 'calc 3\ncal 70133')" ] || fail "output [$(cat "$WORK/out")]"
  ;;

shared_stderr)
  # While the first popup of a process starts (fontconfig and the display's
  # first connection, which may print), a thread of the host uses its
  # standard error: at the very moment descriptor 2 changed, had it changed.
  # Its lines starting "Fontconfig " (one at every change and one at the end),
  # a child's later line, its own dup2() and its last words before abort()
  # all reach where the host sent them.
  start_xvfb_or_fail
  for kind in line child dup2 abort; do
    rm -f "$WORK/log"
    status=0
    timeout 60 "$HOST" "$LIB" "$edition" "meanwhile:$kind:$WORK/log" >"$WORK/out" 2>"$WORK/err" ||
      status=$?
    acts=$(awk '{ print $5 }' "$WORK/out")
    case $kind in
    line) expected_err=$(for _ in $(seq "${acts:-1}"); do
      echo "Fontconfig line of the host's own"
    done && echo "after popup") ;;
    child) expected_err=$(printf 'child line\nafter popup') ;;
    dup2) expected_err="" ;;
    abort) expected_err="last words" ;;
    esac
    [ "$(cat "$WORK/err")" = "$expected_err" ] || fail "$kind: standard error [$(cat "$WORK/err")]"
    if [ "$kind" = abort ]; then
      [ "$status" -eq 134 ] || fail "abort: host exited with $status"
      continue
    fi
    [ "$status" -eq 0 ] || fail "$kind: host exited with $status"
    [ "$(cat "$WORK/out")" = "meanwhile $kind cal 70133 $acts" ] || fail "$kind: output [$(cat "$WORK/out")]"
    [ "$kind" != dup2 ] || [ "$(cat "$WORK/log")" = "$(printf 'after dup2\nafter popup')" ] ||
      fail "dup2: the host's file holds [$(cat "$WORK/log")]"
  done
  ;;

fork)
  # A child forked after a popup, whose own popup returns at once, ends with
  # exit(): the parent's connection and clipboard live on, and its next popup
  # works.
  start_xvfb_or_fail
  start_host "$LIB" "$edition" calc fork calc
  copy_and_close 42.5 "42.5             " 2
  calculate "7 shift+8 6 Return" 3
  finish_host "$(printf 'calc 0\nforked 0\ncalc 42')"
  ;;

no_files)
  # Popups create no file and open none for writing, the toolkit's preference
  # files included, in a fresh home folder and as root alike (the system-wide
  # folder under /etc). strace sees every such call of the host's threads.
  command -v strace >/dev/null || fail "strace is not installed"
  start_xvfb_or_fail
  mkdir "$WORK/home"
  # The leak checker cannot run under a tracer.
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" HOME=$WORK/home timeout 60 strace -f -qq -o "$WORK/trace" \
    -e trace=open,openat,creat,mkdir,mkdirat,rename,renameat,renameat2,link,linkat,symlink,truncate \
    "$HOST" "$LIB" "$edition" cycles:1:cal cycles:1:calc >"$WORK/out" 2>"$WORK/err" ||
    fail "host exited with $? $(cat "$WORK/err")"
  [ ! -s "$WORK/err" ] || fail "standard error: $(cat "$WORK/err")"
  # A call that failed changed nothing; the sanitizer's own log files are not ours.
  written=$(grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|mkdir|creat\(|rename|link\(|truncate' \
    "$WORK/trace" | grep -v -- '= -1 ' || true)
  [ -z "$written" ] || fail "files written: $written"
  [ -z "$(ls -A "$WORK/home")" ] || fail "home folder holds $(find "$WORK/home")"
  ;;

*)
  fail "unknown case $case_name"
  ;;
esac
echo "PASS: $case_name $edition"
