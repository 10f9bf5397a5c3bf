# Shared helpers of the end-to-end tests: a private Xvfb, the popup host, and
# screen positions of controls computed from the window descriptions.
#
# Environment (set by CTest): HOST (popup_host), WM_CLOSE, LIB32, LIB16 (the shipped
# libraries), WINDOWS (the folder of the *.window descriptions).

set -Eeuo pipefail # -E: the ERR trap below also reports failures inside functions

SKIP=77
WORK=$(mktemp -d)
HOST_PID=""
HELPER_PID="" # a background helper of a test, if any

cleanup() {
  [ -n "$HOST_PID" ] && kill "$HOST_PID" 2>/dev/null || true
  [ -n "$HELPER_PID" ] && kill "$HELPER_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  exec 3>&- 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND exited with $?" >&2' ERR

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

require_xvfb() {
  if ! command -v Xvfb >/dev/null; then
    echo "SKIPPED: Xvfb is not installed"
    exit $SKIP
  fi
  for tool in xdotool xclip xwininfo xdpyinfo xprop xrdb numlockx; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
  done
}

# A private Xvfb (start_xvfb, stop_xvfb, XVFB_PID).
source "$(dirname "${BASH_SOURCE[0]}")/../../../../scripts/lib/xvfb.sh"
start_xvfb_or_fail() {
  require_xvfb
  start_xvfb "$@" || fail "Xvfb did not start"
}

# Day number of a date (YYYY-MM-DD): day 0 is 28 December 1800.
serial() {
  echo $((($(date -u -d "$1" +%s) - $(date -u -d 1800-12-28 +%s)) / 86400))
}

# Starts the host in the background with the given steps; its standard input
# is the descriptor 3 of this script (a line on it ends a "pause").
start_host() {
  local library=$1
  shift
  mkfifo "$WORK/in"
  timeout 60 "$HOST" "$library" "$@" <"$WORK/in" >"$WORK/out" 2>"$WORK/err" &
  HOST_PID=$!
  exec 3>"$WORK/in"
}

# The pid of the popup_host process under the host's timeout, waiting for it
# (bounded): right after start_host the background job may not have started
# it yet.
host_process() {
  local pid=""
  for _ in $(seq 400); do
    pid=$(pgrep -P "$HOST_PID" -x popup_host) && break
    sleep 0.05
  done
  [ -n "$pid" ] || fail "the host process did not start"
  echo "$pid"
}

# Waits (bounded) until the host has printed n lines.
wait_lines() {
  for _ in $(seq 400); do
    [ "$(wc -l <"$WORK/out")" -ge "$1" ] && return 0
    kill -0 "$HOST_PID" 2>/dev/null || break
    sleep 0.05
  done
  [ "$(wc -l <"$WORK/out")" -ge "$1" ] || fail "host printed $(wc -l <"$WORK/out") of $1 lines: $(cat "$WORK/out" "$WORK/err")"
}

# Waits for the host and checks its whole output and an empty standard error.
finish_host() {
  local expected=$1
  exec 3>&-
  local status=0
  wait "$HOST_PID" || status=$?
  HOST_PID=""
  [ "$status" -eq 0 ] || fail "host exited with $status: $(cat "$WORK/err")"
  [ ! -s "$WORK/err" ] || fail "standard error not empty: $(cat "$WORK/err")"
  [ "$(cat "$WORK/out")" = "$expected" ] || fail "output [$(cat "$WORK/out")], expected [$expected]"
}

# The id of the visible window with this title, waiting for it (bounded).
window_id() {
  timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" | head -n1
}

# Waits (bounded) until the window has the keyboard focus; the popup takes
# it once its window is mapped, which a loaded server may delay.
wait_focus() {
  for _ in $(seq 400); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
    sleep 0.05
  done
  fail "window $1 never had the focus (the focus is on $(xdotool getwindowfocus))"
}

# The id of the window with this title once it is visible and has the
# keyboard focus (bounded): keys typed before would go elsewhere.
focused_window() {
  local wid
  wid=$(window_id "$1")
  [ -n "$wid" ] || fail "no $1 window"
  wait_focus "$wid"
  echo "$wid"
}

# Waits until no window has this title any more.
wait_gone() {
  for _ in $(seq 200); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.05
  done
  fail "window $1 still open"
}

# Pixel geometry of control NUMBER of a window: "x y w h" relative to the
# window, by the scale rule (a horizontal unit is a quarter of the font's
# average character width, a vertical unit an eighth of its height). The
# character size is recovered from the window's size in pixels and units.
control_rect() {
  local description=$1 wid=$2 number=$3
  local size width height
  size=$(awk '$1 == "size" { print $2, $3; exit }' "$description")
  read -r units_w units_h <<<"$size"
  width=$(xwininfo -id "$wid" | awk '/Width:/ { print $2 }')
  height=$(xwininfo -id "$wid" | awk '/Height:/ { print $2 }')
  local cw=$(((4 * width + units_w / 2) / units_w))
  local ch=$(((8 * height + units_h / 2) / units_h))
  awk -v n="$number" -v cw="$cw" -v ch="$ch" '
    function px(u, c, d) { return int((u * c + d / 2) / d) }
    $1 == n && $2 ~ /button|box|variable|list/ {
      print px($3, cw, 4), px($4, ch, 8), px($5, cw, 4), px($6, ch, 8); exit }' "$description"
}

# Clicks the middle of control NUMBER.
click() {
  local description=$1 wid=$2 number=$3
  local rect
  rect=$(control_rect "$description" "$wid" "$number")
  [ -n "$rect" ] || fail "no control $number in $description"
  read -r x y w h <<<"$rect"
  xdotool mousemove --window "$wid" $((x + w / 2)) $((y + h / 2)) click 1
}

# Waits (bounded) until the CLIPBOARD offers exactly this text; keystrokes
# reach the popup asynchronously.
expect_clipboard() {
  local copied=""
  for _ in $(seq 100); do
    copied=$(timeout 5 xclip -o -selection clipboard 2>/dev/null) || copied=""
    [ "$copied" = "$1" ] && return 0
    sleep 0.05
  done
  fail "clipboard [$copied], expected [$1]"
}

# What a window manager sends when its close box is clicked.
press_close_box() {
  "$WM_CLOSE" "$1"
}

# The case a suite script runs and the edition (CASE [EDITION], 32 unless
# given): the edition's library (LIB) and window descriptions.
gui_case() {
  case_name=$1
  edition=${2:-32}
  if [ "$edition" = 16 ]; then LIB=$LIB16; else LIB=$LIB32; fi
  CALENDAR=$WINDOWS/calendar.window
  CALCULATOR=$WINDOWS/calculator$edition.window
}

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
