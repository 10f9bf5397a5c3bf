#!/usr/bin/env bash
# Pictures of the native popups under Wine on a private Xvfb, into docs/:
# win32-calendar.png (opened on 15 March 2024), win32-calculator32.png and
# win32-calculator16.png (after 125 * 8 = then + 40 =).
#   tests/win32/screenshots.sh BUILD_DIR        a mingw build (daykit.exe in lib/)
# Needs Wine, Xvfb, xdotool and ImageMagick (import, convert).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)"
docs="$root/docs"
scratch="$(mktemp -d)"
# shellcheck source=../support/xvfb.sh
. "$root/tests/support/xvfb.sh"
cleanup() {
  WINEPREFIX="$scratch/wine" timeout 30 wineserver -k >/dev/null 2>&1 || true
  stop_xvfb
  rm -rf "$scratch"
}
trap cleanup EXIT
export WINEPREFIX="$scratch/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
start_xvfb
mkdir -p "$WINEPREFIX"
wineserver -p </dev/null >/dev/null 2>&1
timeout 180 wineboot -i </dev/null >/dev/null 2>&1

# The popups run in a Wine desktop of their own, where Wine draws the
# windows' frames (caption, icon, close box) as Windows would; the picture is
# that desktop cut down to the popup.
desktop="DayKitShots"
# shot FILE KEYS... -- daykit's popup command is already starting: waits for
# its desktop, types KEYS, takes the picture, closes the popup with Esc.
shot() {
  local file="$1"
  shift
  local wid=""
  for _ in $(seq 200); do
    wid="$(xdotool search --onlyvisible --name "^$desktop" 2>/dev/null | head -n1 || true)"
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || { echo "screenshots: no Wine desktop" >&2; return 1; }
  # The popup opens inside the desktop a moment later: until then the
  # desktop trims down to nothing.
  local width=0
  for _ in $(seq 100); do
    import -window "$wid" "$scratch/desktop.png"
    width="$(convert "$scratch/desktop.png" -trim +repage -format %w info: 2>/dev/null || echo 0)"
    [ "$width" -gt 100 ] && break
    sleep 0.2
  done
  [ "$width" -gt 100 ] || { echo "screenshots: no popup in the desktop" >&2; return 1; }
  # A click on the popup's caption makes it the active window.
  local left top
  read -r left top < <(convert "$scratch/desktop.png" -trim -format '%X %Y\n' info:)
  xdotool windowfocus --sync "$wid"
  xdotool mousemove --window "$wid" $((left + 60)) $((top + 8)) click 1
  sleep 0.5
  [ $# -eq 0 ] || xdotool key --delay 80 "$@"
  sleep 0.5
  import -window "$wid" "$scratch/desktop.png"
  convert "$scratch/desktop.png" -trim +repage "$file"
  xdotool key Escape
}

cd "$build/lib"
popup() {
  timeout 60 wine explorer "/desktop=$desktop,480x360" ./daykit.exe "$@" </dev/null >/dev/null 2>&1 &
}
popup calendar --date 2024-03-15
shot "$docs/win32-calendar.png"
wait || true
for edition in 32 16; do
  popup --edition "$edition" calculator
  shot "$docs/win32-calculator$edition.png" 1 2 5 asterisk 8 space KP_Add 4 0 space
  wait || true
done
echo "screenshots: docs/win32-calendar.png docs/win32-calculator32.png docs/win32-calculator16.png"
