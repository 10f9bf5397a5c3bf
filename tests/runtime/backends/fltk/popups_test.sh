#!/usr/bin/env bash
# The popups themselves through the shipped libraries: the calendar and the
# calculator worked with the mouse and the keyboard, the clipboard, keys typed
# ahead, both editions in one process, many popups in a row and one inside
# another. Under a private Xvfb, driven with xdotool and xclip.
#   popups_test.sh CASE [EDITION]
source "$(dirname "$0")/gui_lib.sh"
gui_case "$@"

case $case_name in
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

nested)
  # A popup asked for while another is open returns its defined result at once.
  start_xvfb_or_fail
  timeout 60 "$HOST" "$LIB" "$edition" nested:calc nested:cal >"$WORK/out" 2>"$WORK/err" ||
    fail "host exited with $?"
  [ ! -s "$WORK/err" ] || fail "standard error: $(cat "$WORK/err")"
  [ "$(cat "$WORK/out")" = "$(printf 'nested 0\ncal 70133\nnested 70133\ncal 70133')" ] ||
    fail "output [$(cat "$WORK/out")]"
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

*)
  fail "unknown case $case_name"
  ;;
esac
echo "PASS: $case_name $edition"
