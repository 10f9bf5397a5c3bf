#!/usr/bin/env bash
# Pictures of the native popups under Wine on a private Xvfb, into docs/:
# win32-calendar.png (opened on 15 March 2024), win32-calculator32.png and
# win32-calculator16.png.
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
# that desktop cut down to the popup. (Keys typed into such a desktop do not
# reach the popup under Xvfb, so the calculators show their opening state.)
# shot NAME FILE -- daykit's popup is starting in desktop NAME: waits until
# the popup shows, takes the picture, then ends everything in the prefix.
shot() {
  local name="$1" file="$2" wid="" width=0
  for _ in $(seq 200); do
    wid="$(xdotool search --onlyvisible --name "^$name " 2>/dev/null | head -n1 || true)"
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || { echo "screenshots: no Wine desktop $name" >&2; return 1; }
  # Until the popup is drawn the desktop trims down to nothing.
  for _ in $(seq 100); do
    sleep 0.3
    import -window "$wid" "$scratch/desktop.png"
    width="$(convert "$scratch/desktop.png" -trim +repage -format %w info: 2>/dev/null || echo 0)"
    [ "$width" -gt 100 ] && break
  done
  [ "$width" -gt 100 ] || { echo "screenshots: no popup in $name" >&2; return 1; }
  sleep 1  # drawn once more, whole
  import -window "$wid" "$scratch/desktop.png"
  convert "$scratch/desktop.png" -trim +repage "$file"
  timeout 30 wineserver -k >/dev/null 2>&1 || true
  kill "$popup_pid" 2>/dev/null || true
  wait "$popup_pid" 2>/dev/null || true
  wineserver -p </dev/null >/dev/null 2>&1
}

cd "$build/lib"
popup_pid=""
popup() {
  local name="$1"
  shift
  timeout 60 wine explorer "/desktop=$name,480x360" ./daykit.exe "$@" </dev/null >/dev/null 2>&1 &
  popup_pid=$!
}
popup DayKitCalendar calendar --date 2024-03-15
shot DayKitCalendar "$docs/win32-calendar.png"
for edition in 32 16; do
  popup "DayKitCalculator$edition" --edition "$edition" calculator
  shot "DayKitCalculator$edition" "$docs/win32-calculator$edition.png"
done
echo "screenshots: docs/win32-calendar.png docs/win32-calculator32.png docs/win32-calculator16.png"
