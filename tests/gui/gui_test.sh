#!/usr/bin/env bash
# End-to-end tests of the popups through the shipped libraries, under a
# private Xvfb, driven with xdotool and xclip.   gui_test.sh CASE [EDITION]
source "$(dirname "$0")/gui_lib.sh"

case_name=$1
edition=${2:-32}
if [ "$edition" = 16 ]; then LIB=$LIB16; else LIB=$LIB32; fi
CALENDAR=$WINDOWS/calendar.window
CALCULATOR=$WINDOWS/calculator$edition.window

# Types keys into the calculator, then Esc, and waits for the host's line
# number n (its result).
calculate() {
  focused_window Calculator >/dev/null
  numlockx "${NUMLOCK:-on}"
  # shellcheck disable=SC2086
  xdotool key --delay 20 $1
  xdotool key Escape
  wait_lines "$2"
}

# Types a number into the calculator, copies it, closes the popup with Esc
# and waits for the host's line number n: the clipboard offers the display
# text before and after.   copy_and_close NUMBER DISPLAY_TEXT N
copy_and_close() {
  focused_window Calculator >/dev/null
  # shellcheck disable=SC2046
  xdotool key --delay 20 $(echo "$1" | sed 's/./& /g; s/\./period/g') alt+y
  expect_clipboard "$2"
  xdotool key Escape
  wait_lines "$3"
  expect_clipboard "$2"
}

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

no_display)
  # No DISPLAY, a display nobody serves, a server that never answers, one
  # that refuses us for want of its cookie, also with other threads in the
  # host (where nothing may touch its standard error to keep a refusal quiet).
  start=$(serial 1999-03-15)
  today=$(serial "$(date +%F)")
  expected=$(printf 'cal %s\ncal %s\ncalc 0' "$start" "$today")
  # A cookie for every display: family "wild", no address, no number.
  printf '\377\377\0\0\0\0\0\022MIT-MAGIC-COOKIE-1\0\020' >"$WORK/cookie"
  head -c 16 /dev/urandom >>"$WORK/cookie"
  for variant in unset refused stopped unauthorised unauthorised-threaded; do
    rm -f "$WORK/in"
    case $variant in
    unset) ;;
    refused)
      start_xvfb_or_fail
      stop_xvfb
      ;;
    stopped)
      XVFB_OWN_SESSION=1 start_xvfb_or_fail
      kill -STOP "$XVFB_PID"
      ;;
    unauthorised*)
      XAUTHORITY=$WORK/cookie start_xvfb_or_fail 24 -auth "$WORK/cookie"
      export XAUTHORITY=/dev/null
      ;;
    esac
    if [ "$variant" = unauthorised-threaded ]; then
      timeout 60 "$HOST" "$LIB" "$edition" thread "cal:$start" cal:0 calc \
        >"$WORK/out" 2>"$WORK/err" || fail "$variant: host exited with $?"
    elif [ "$variant" = unset ]; then
      env -u DISPLAY timeout 60 "$HOST" "$LIB" "$edition" "cal:$start" cal:0 calc \
        >"$WORK/out" 2>"$WORK/err" || fail "$variant: host exited with $?"
    else
      timeout 60 "$HOST" "$LIB" "$edition" "cal:$start" cal:0 calc \
        >"$WORK/out" 2>"$WORK/err" || fail "$variant: host exited with $?"
    fi
    [ ! -s "$WORK/err" ] || fail "$variant: standard error: $(cat "$WORK/err")"
    [ "$(cat "$WORK/out")" = "$expected" ] || fail "$variant: output [$(cat "$WORK/out")]"
    if [ "$variant" = stopped ]; then
      kill -CONT "$XVFB_PID"
      stop_xvfb
    fi
    if [ "$variant" = unauthorised ]; then
      stop_xvfb
      unset XAUTHORITY
    fi
  done
  ;;

authorised)
  # A server that wants its cookie, and a host with another thread: given the
  # cookie for the host's own name and the display's number (the entry libxcb
  # picks for a local connection), the popup opens and works.
  head -c 16 /dev/urandom >"$WORK/secret"
  { printf '\377\377\0\0\0\0\0\022MIT-MAGIC-COOKIE-1\0\020' && cat "$WORK/secret"; } >"$WORK/server"
  XAUTHORITY=$WORK/server start_xvfb_or_fail 24 -auth "$WORK/server"
  number=${DISPLAY#:}
  name=$(uname -n)
  # One byte of value $1: the format is its octal escape.
  # shellcheck disable=SC2059
  byte() { printf "\\$(printf '%03o' "$1")"; }
  {
    printf '\001\000\000' && byte ${#name} && printf %s "$name"
    printf '\000' && byte ${#number} && printf %s "$number"
    printf '\0\022MIT-MAGIC-COOKIE-1\0\020' && cat "$WORK/secret"
  } >"$WORK/client"
  export XAUTHORITY=$WORK/client
  start_host "$LIB" "$edition" thread calc
  calculate "1 KP_Add 2 Return" 1
  finish_host "calc 3"
  ;;

display_dies)
  # The server goes away under an open popup: the host keeps running and
  # every popup gives its defined result, the later ones at once.
  start_xvfb_or_fail
  start=$(serial 1999-03-15)
  start_host "$LIB" "$edition" "cal:$start" "cal:$start" calc
  [ -n "$(window_id Calendar)" ] || fail "no calendar window"
  kill -KILL "$XVFB_PID"
  finish_host "$(printf 'cal %s\ncal %s\ncalc 0' "$start" "$start")"
  ;;

calendar_mouse)
  # A click on a day cell picks it; "+ Month" then a click picks in April.
  # March 1999 starts on a Monday, April 1999 on a Thursday.
  start_xvfb_or_fail
  start=$(serial 1999-03-15)
  start_host "$LIB" "$edition" "cal:$start" "cal:$start"
  click "$CALENDAR" "$(window_id Calendar)" $((22 + 1 + 4))
  wait_lines 1
  wid=$(window_id Calendar)
  click "$CALENDAR" "$wid" 48
  click "$CALENDAR" "$wid" $((9 + 4 + 4))
  finish_host "$(printf 'cal %s\ncal %s' "$(serial 1999-03-22)" "$(serial 1999-04-09)")"
  ;;

calendar_keyboard)
  # The arrows move the date by a day or a week, Page Down by a month, Enter
  # picks it; "t" is the mnemonic of "&Today".
  start_xvfb_or_fail
  start=$(serial 1999-03-15)
  start_host "$LIB" "$edition" "cal:$start" "cal:$start"
  focused_window Calendar >/dev/null
  xdotool key --delay 20 Right Right Right Down Down Down Left Next Return
  wait_lines 1
  focused_window Calendar >/dev/null
  xdotool key --delay 20 t Escape
  finish_host "$(printf 'cal %s\ncal %s' "$(serial 1999-05-07)" "$(serial "$(date +%F)")")"
  ;;

calendar_shift)
  # Shift changes only Page Down (a year): the shifted arrows, Home, End and
  # Return do what they do alone, and the toolkit moves no focus of its own.
  start_xvfb_or_fail
  start_host "$LIB" "$edition" "cal:$(serial 1999-03-15)"
  window_id Calendar >/dev/null
  xdotool key --delay 20 shift+Right shift+Down shift+Home shift+End shift+Left shift+Next \
    shift+Return
  finish_host "cal $(serial 2000-03-30)"
  ;;

calendar_close)
  # Esc, "E&xit" and the close box close without a pick: the date held.
  start_xvfb_or_fail
  start=$(serial 1999-03-15)
  start_host "$LIB" "$edition" "cal:$start" "cal:$start" "cal:$start" "cal:$start"
  focused_window Calendar >/dev/null
  xdotool key Escape
  wait_lines 1
  click "$CALENDAR" "$(window_id Calendar)" 51
  wait_lines 2
  press_close_box "$(window_id Calendar)"
  wait_lines 3
  wid=$(focused_window Calendar)
  click "$CALENDAR" "$wid" 48
  xdotool key Escape
  finish_host "$(printf 'cal %s\ncal %s\ncal %s\ncal %s' "$start" "$start" "$start" "$(serial 1999-04-15)")"
  ;;

calculator_keys)
  # Key sequences, each in its own popup, then Esc: the last computed value.
  start_xvfb_or_fail
  sequences=(
    "KP_1 KP_2 KP_Add 3 Return"                  # keypad digits, keypad +, Enter: 15
    "8 shift+8 KP_3 equal"                       # Shift+8 is *, = is =: 24
    "9 shift+equal 1 space"                      # Shift+= is +, space is =: 10
    "2 period 5 KP_Multiply 4 slash 8 KP_Enter"  # 2.5 * 4 / 8: 1.25
    "7 minus 1 2 BackSpace KP_Subtract 2 Return" # Back Space drops the 2: 7 - 1 - 2 = 4
    "3 n Return"                                 # the mnemonic of &Neg: -3
    "4 alt+n KP_Decimal 5 Return"                # with Alt, then the keypad point: -4.5
    "5 shift+KP_Add 1 Return"                    # Shift with a keypad key is no key of ours: 51
  )
  expected=(15 24 10 1.25 4 -3 -4.5 51)
  start_host "$LIB" "$edition" $(printf 'calc %.0s' "${sequences[@]}") calc
  n=0
  for s in "${sequences[@]}"; do calculate "$s" $((n += 1)); done
  # NumLock off: the keypad 7 and 5 are Home and nothing, and type no digit.
  NUMLOCK=off calculate "KP_Home KP_Begin KP_Add 2 Return" $((n + 1))
  finish_host "$(printf 'calc %s\n' "${expected[@]}" 2)"
  ;;

calculator_clipboard)
  # Copy offers the display text, also after the popup has gone; a number
  # another program puts on the clipboard is pasted.
  start_xvfb_or_fail
  start_host "$LIB" "$edition" calc pause calc
  copy_and_close 42.5 "42.5             " 2
  printf '$1,234.50' | timeout 5 xclip -i -selection clipboard
  echo >&3
  focused_window Calculator >/dev/null
  xdotool key --delay 20 alt+p Return Escape
  finish_host "$(printf 'calc 0\npaused\ncalc 1234.5')"
  ;;

typed_ahead)
  # Input typed while the popup's process stands still takes effect in the
  # order it was typed, each key against the state the earlier ones left.
  start_xvfb_or_fail
  start=$(serial 1999-03-15)
  start_host "$LIB" "$edition" calc calc calc calc "cal:$start" "cal:$start" "cal:$start"
  popup=$(host_process)
  # typed_ahead WINDOW DESCRIPTION LINE INPUT...: stops the popup, gives it
  # the input (a key, or click:N on control N), lets it go on and waits for
  # the host's line LINE.
  typed_ahead() {
    local title=$1 description=$2 line=$3 wid input
    shift 3
    wid=$(focused_window "$title")
    kill -STOP "$popup"
    for input in "$@"; do
      case $input in
      click:*) click "$description" "$wid" "${input#click:}" ;;
      *) xdotool key "$input" ;;
      esac
      sleep 0.02
    done
    sleep 0.3
    kill -CONT "$popup"
    wait_lines "$line"
  }
  three=$(awk '$7 == "\"3\"" { print $1; exit }' "$CALCULATOR")
  typed_ahead Calculator "$CALCULATOR" 1 9 alt+w 5 equal Escape
  typed_ahead Calculator "$CALCULATOR" 2 4 n Return Escape
  typed_ahead Calculator "$CALCULATOR" 3 5 BackSpace Return Escape
  typed_ahead Calculator "$CALCULATOR" 4 6 "click:$three" Return Escape
  typed_ahead Calendar "$CALENDAR" 5 Right space
  typed_ahead Calendar "$CALENDAR" 6 Next space
  typed_ahead Calendar "$CALENDAR" 7 click:47 Right space
  finish_host "$(printf 'calc 59049\ncalc -4\ncalc 0\ncalc 63\ncal %s\ncal %s\ncal %s' \
    "$(serial 1999-03-16)" "$(serial 1999-04-15)" "$(serial 1999-02-16)")"
  ;;

cycles)
  # A hundred popups of each kind in one process: descriptors and memory
  # stay as they were after the first ten.
  start_xvfb_or_fail
  # Under AddressSanitizer freed memory would wait in its quarantine.
  export ASAN_OPTIONS="${ASAN_OPTIONS:-}:quarantine_size_mb=0:thread_local_quarantine_size_kb=0"
  for what in cal calc; do
    timeout 120 "$HOST" "$LIB" "$edition" "cycles:100:$what" >"$WORK/out" 2>"$WORK/err" ||
      fail "$what: host exited with $? $(cat "$WORK/err")"
    [ ! -s "$WORK/err" ] || fail "$what: standard error: $(cat "$WORK/err")"
    read -r _ _ rss10 fds10 <<<"$(sed -n 2p "$WORK/out")"
    read -r _ _ rss100 fds100 <<<"$(sed -n 3p "$WORK/out")"
    [ "$fds100" -eq "$fds10" ] || fail "$what: descriptors $fds10 -> $fds100"
    [ $((rss100 - rss10)) -le 512 ] || fail "$what: resident memory $rss10 -> $rss100 KB"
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

nested)
  # A popup asked for while another is open returns its defined result at once.
  start_xvfb_or_fail
  timeout 60 "$HOST" "$LIB" "$edition" nested:calc nested:cal >"$WORK/out" 2>"$WORK/err" ||
    fail "host exited with $?"
  [ ! -s "$WORK/err" ] || fail "standard error: $(cat "$WORK/err")"
  [ "$(cat "$WORK/out")" = "$(printf 'nested 0\ncal 70133\nnested 70133\ncal 70133')" ] ||
    fail "output [$(cat "$WORK/out")]"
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

both_editions)
  # Both editions in one process share the popup module and its one display:
  # while a calendar of one edition is open, the other edition's calculator
  # returns its defined result at once. Then both libraries are unloaded, and
  # an X error of the host reaches the host's own handler.
  start_xvfb_or_fail
  if [ "$edition" = 16 ]; then other=32 other_lib=$LIB32; else other=16 other_lib=$LIB16; fi
  rm -f "$WORK/in"
  start_host "$LIB" "$edition" "both:$other:$other_lib" unload xerror
  calendar=$(window_id Calendar)
  [ -n "$calendar" ] || fail "no calendar window"
  echo >&3
  wait_lines 1
  press_close_box "$calendar"
  finish_host "$(printf 'other calc 0\ncal 70133\nxerror 1')"
  ;;

depths)
  # On 16- and 8-bit displays the windows look as on a 24-bit one: as large a
  # share of dark pixels, where texts drawn as solid boxes would darken far more.
  declare -A share
  for depth in 24 16 8; do
    rm -f "$WORK/in"
    start_xvfb_or_fail "$depth"
    start_host "$LIB" "$edition" cal:70133 calc
    for title in Calendar Calculator; do
      wid=$(focused_window "$title")
      share[$title$depth]=$("$DARK_SHARE" "$wid")
      xdotool key Escape
      wait_gone "$title"
    done
    finish_host "$(printf 'cal 70133\ncalc 0')"
    stop_xvfb
  done
  for title in Calendar Calculator; do
    for depth in 16 8; do
      echo "$title: dark share ${share[${title}24]} at depth 24, ${share[$title$depth]} at $depth"
      awk -v a="${share[${title}24]}" -v b="${share[$title$depth]}" \
        'BEGIN { exit !(b <= a * 1.25 + 0.005 && b >= a * 0.75 - 0.005) }' ||
        fail "$title at depth $depth: dark share ${share[$title$depth]}, ${share[${title}24]} at 24"
    done
  done
  ;;

calendar_focus)
  # The focused day is a cell filled in the selection colour, and only that
  # one: 15 March 1999 (a Monday, cell 20) at the start, the 16th after Right;
  # today's mark stays on the cell of today.
  start_xvfb_or_fail
  start=$(serial 1999-03-15)
  start_host "$LIB" "$edition" "cal:$start"
  wid=$(window_id Calendar)
  [ -n "$wid" ] || fail "no calendar window"
  cell_colour() {
    read -r x y w h <<<"$(control_rect "$CALENDAR" "$wid" "$1")"
    "$TEXT_EXTENT" "$wid" "$x" "$y" "$w" "$h" | awk '{ print $4 }'
  }
  plain=$(cell_colour 22)
  focused=$(cell_colour 20)
  echo "focused cell $focused, others $plain"
  [ "$focused" != "$plain" ] || fail "focused cell drawn as the others ($plain)"
  [ "$(cell_colour 21)" = "$plain" ] || fail "cell 21 $(cell_colour 21) before Right"
  xdotool key Right
  for _ in $(seq 100); do
    [ "$(cell_colour 21)" = "$focused" ] && break
    sleep 0.05
  done
  [ "$(cell_colour 21)" = "$focused" ] || fail "cell 21 $(cell_colour 21) after Right"
  [ "$(cell_colour 20)" = "$plain" ] || fail "cell 20 $(cell_colour 20) after Right"
  xdotool key Return
  finish_host "cal $(serial 1999-03-16)"
  ;;

window_manager)
  # Under a window manager the popups are dialogs on top and focused: owned
  # by the host's active window (transient for it, modal) and centred on it,
  # or, when the active window is another program's, centred on the screen
  # and owned by nobody. Alt shortcuts, Esc and the close box work there.
  command -v openbox >/dev/null || fail "openbox is not installed"
  start_xvfb_or_fail
  openbox --sm-disable >/dev/null 2>&1 &
  WM_PID=$!
  for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep 'window id' >/dev/null && break
    sleep 0.05
  done
  xprop -root _NET_SUPPORTING_WM_CHECK | grep 'window id' >/dev/null || fail "openbox did not start"
  hex() { printf '0x%x' "$1"; }
  prop() { xprop -id "$1" "$2" 2>/dev/null; }
  # The popup's hints, stacking and focus; its owner is $2 (or none).
  check_dialog() {
    local wid=$1 owner=$2 title=$3
    prop "$wid" _NET_WM_WINDOW_TYPE | grep '= _NET_WM_WINDOW_TYPE_DIALOG$' >/dev/null ||
      fail "$title: $(prop "$wid" _NET_WM_WINDOW_TYPE)"
    if [ -n "$owner" ]; then
      [ "$(prop "$wid" WM_TRANSIENT_FOR | awk '{ print $NF }')" = "$(hex "$owner")" ] ||
        fail "$title: $(prop "$wid" WM_TRANSIENT_FOR), host $(hex "$owner")"
      for _ in $(seq 100); do
        prop "$wid" _NET_WM_STATE | grep _NET_WM_STATE_MODAL >/dev/null && break
        sleep 0.05
      done
      prop "$wid" _NET_WM_STATE | grep _NET_WM_STATE_MODAL >/dev/null || fail "$title: $(prop "$wid" _NET_WM_STATE)"
    else
      ! prop "$wid" WM_TRANSIENT_FOR | grep 'window id' >/dev/null || fail "$title: $(prop "$wid" WM_TRANSIENT_FOR)"
    fi
    for _ in $(seq 100); do
      [ "$(xprop -root _NET_ACTIVE_WINDOW | awk '{ print $NF }')" = "$(hex "$wid")" ] && break
      sleep 0.05
    done
    [ "$(xprop -root _NET_ACTIVE_WINDOW | awk '{ print $NF }')" = "$(hex "$wid")" ] ||
      fail "$title not focused: $(xprop -root _NET_ACTIVE_WINDOW)"
    [ "$(xprop -root _NET_CLIENT_LIST_STACKING | awk '{ print $NF }')" = "$(hex "$wid")" ] ||
      fail "$title not on top: $(xprop -root _NET_CLIENT_LIST_STACKING)"
  }
  # The centre of a window on the screen: "x y".
  centre() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
      /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x + int(w / 2), y + int(h / 2) }'
  }
  near() {
    read -r ax ay <<<"$1"
    read -r bx by <<<"$2"
    [ $(((ax - bx) * (ax - bx) + (ay - by) * (ay - by))) -le 400 ] || fail "$3: centre $1, expected $2"
  }

  start=$(serial 1999-03-15)
  start_host "$LIB" "$edition" window:Host "cal:$start" calc
  wait_lines 1
  host=$(xdotool search --name '^Host$' | head -n1)
  wid=$(window_id Calendar)
  check_dialog "$wid" "$host" Calendar
  near "$(centre "$wid")" "$(centre "$host")" Calendar
  xdotool key --delay 20 alt+t Escape  # "&Today", then Esc keeps today
  wait_lines 2
  wid=$(window_id Calculator)
  check_dialog "$wid" "$host" Calculator
  near "$(centre "$wid")" "$(centre "$host")" Calculator
  xdotool key --delay 20 1 2 plus 3 Return alt+F4  # openbox's own Close
  finish_host "$(printf 'window Host\ncal %s\ncalc 15' "$(serial "$(date +%F)")")"

  # Another program's window is active.
  mkfifo "$WORK/other_in"
  timeout 60 "$HOST" "$LIB" "$edition" window:Other pause <"$WORK/other_in" >"$WORK/other_out" 2>&1 &
  OTHER_PID=$!
  exec 4>"$WORK/other_in"
  for _ in $(seq 200); do
    grep -q paused "$WORK/other_out" && break
    sleep 0.05
  done
  grep -q paused "$WORK/other_out" || fail "no other window: $(cat "$WORK/other_out")"
  rm -f "$WORK/in"
  start_host "$LIB" "$edition" calc
  wid=$(window_id Calculator)
  check_dialog "$wid" "" "Calculator over another program"
  near "$(centre "$wid")" "512 384" "Calculator over another program"
  xdotool key Escape
  finish_host "calc 0"
  echo >&4
  exec 4>&-
  wait "$OTHER_PID" || fail "other host exited with $?"
  kill "$WM_PID" 2>/dev/null || true
  ;;

resolution)
  # Xft.dpi 192 about doubles every window against 96: the font's pixel size
  # doubles (11 to 21) and the layout follows its hinted metrics, which grow
  # a little less. Without Xft.dpi the screen's physical size decides.
  size_at() {
    rm -f "$WORK/in"
    start_xvfb_or_fail
    # A client that stays connected, or the server resets (dropping the
    # resources) when xrdb leaves.
    xprop -root -spy >/dev/null 2>&1 &
    local holder=$!
    [ -z "$1" ] || echo "Xft.dpi: $1" | xrdb -nocpp -merge
    start_host "$LIB" "$edition" pause cal:70133 calc
    wait_lines 1
    local out=""
    for title in Calendar Calculator; do
      [ "$title" = Calendar ] && echo >&3
      wid=$(window_id "$title")
      [ -n "$wid" ] || fail "dpi ${1:-none}: no $title window"
      out="$out $(xwininfo -id "$wid" | awk '/Width:/ { w = $NF } /Height:/ { h = $NF } END { print w, h }')"
      xdotool key Escape
      wait_gone "$title"
    done
    finish_host "$(printf 'paused\ncal 70133\ncalc 0')"
    kill "$holder"
    stop_xvfb
    echo "$out"
  }
  read -r cw1 ch1 kw1 kh1 <<<"$(size_at 96)"
  read -r cw2 ch2 kw2 kh2 <<<"$(size_at 192)"
  read -r cw0 ch0 kw0 kh0 <<<"$(size_at "")"
  echo "96 dpi: calendar ${cw1}x$ch1, calculator ${kw1}x$kh1; 192 dpi: ${cw2}x$ch2, ${kw2}x$kh2"
  for pair in "$cw1 $cw2" "$ch1 $ch2" "$kw1 $kw2" "$kh1 $kh2"; do
    read -r a b <<<"$pair"
    awk -v a="$a" -v b="$b" 'BEGIN { exit !(b >= 1.75 * a && b <= 2.2 * a) }' ||
      fail "at 192 dpi $b pixels where 96 dpi gives $a"
  done
  # Xvfb's screen claims 100 dpi: 8 points are 11 pixels as at 96.
  [ "$cw0 $ch0 $kw0 $kh0" = "$cw1 $ch1 $kw1 $kh1" ] || fail "without Xft.dpi: $cw0 $ch0 $kw0 $kh0"
  ;;

small_screen)
  # On a 320 x 240 screen each popup fits inside it, frame room included.
  XVFB_SIZE=320x240 start_xvfb_or_fail
  start_host "$LIB" "$edition" cal:70133 calc
  for title in Calendar Calculator; do
    wid=$(window_id "$title")
    [ -n "$wid" ] || fail "no $title window"
    read -r x y w h <<<"$(xwininfo -id "$wid" | awk '/Absolute upper-left X/ { x = $NF }
      /Absolute upper-left Y/ { y = $NF } /Width:/ { w = $NF } /Height:/ { h = $NF }
      END { print x, y, w, h }')"
    echo "$title: ${w}x$h at $x,$y"
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 320 ] && [ $((y + h)) -le 240 ] ||
      fail "$title ${w}x$h at $x,$y leaves the 320x240 screen"
    xdotool key Escape
    wait_gone "$title"
  done
  finish_host "$(printf 'cal 70133\ncalc 0')"
  ;;

display_alignment)
  # The calculator's number ends at the right edge of its display, whatever
  # its length, and reads on the panel: "0." at the start, then "125.".
  start_xvfb_or_fail
  start_host "$LIB" "$edition" calc
  wid=$(window_id Calculator)
  [ -n "$wid" ] || fail "no calculator window"
  read -r x y w h <<<"$(control_rect "$CALCULATOR" "$wid" 3)"
  extent() { "$TEXT_EXTENT" "$wid" "$x" "$y" "$w" "$h"; }
  read -r left0 right0 ratio0 _ <<<"$(extent)"
  xdotool key --delay 20 1 2 5
  for _ in $(seq 100); do
    read -r left1 right1 ratio1 _ <<<"$(extent)"
    [ "$left1" -lt $((left0 - 10)) ] && break
    sleep 0.05
  done
  echo "display ${w}px wide: '0.' at $left0..$right0 (contrast $ratio0), '125.' at $left1..$right1 (contrast $ratio1)"
  [ "$left0" -gt $((w / 2)) ] || fail "'0.' starts at $left0 of $w"
  [ "$right0" -ge $((w - 6)) ] || fail "'0.' ends at $right0 of $w"
  [ "$right1" -eq "$right0" ] || fail "'125.' ends at $right1, '0.' at $right0"
  [ "$left1" -lt $((left0 - 10)) ] || fail "'125.' starts at $left1, '0.' at $left0"
  for ratio in "$ratio0" "$ratio1"; do
    awk -v r="$ratio" 'BEGIN { exit !(r >= 3) }' || fail "display text contrast $ratio"
  done
  xdotool key Return Escape
  finish_host "calc 125"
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
