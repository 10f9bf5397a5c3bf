#!/usr/bin/env bash
# How the popups meet the display, through the shipped libraries: none, one
# nobody serves or that refuses us, one that dies under a popup, other depths,
# a window manager, other resolutions, a small screen, the popup's place on the
# screen. Under a private Xvfb, driven with xdotool and xclip.
#   display_test.sh CASE [EDITION]
source "$(dirname "$0")/gui_lib.sh"
gui_case "$@"

case $case_name in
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

*)
  fail "unknown case $case_name"
  ;;
esac
echo "PASS: $case_name $edition"
