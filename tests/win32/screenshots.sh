#!/usr/bin/env bash
# Pictures of the native popups under Wine on a private Xvfb, into docs/:
# win32-calendar.png (opened on 15 March 2024), win32-calculator32.png and
# win32-calculator16.png (after 125 * 8 = then + 40 =).
#   tests/win32/screenshots.sh BUILD_DIR        a mingw build (daykit.exe in lib/)
# Needs Wine, Xvfb, xdotool and ImageMagick's import.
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
timeout 180 wineboot -i </dev/null >/dev/null 2>&1
wineserver -p </dev/null >/dev/null 2>&1

# shot TITLE FILE KEYS... -- runs daykit's popup command (already started),
# waits for its window, types KEYS, takes the picture, closes with Esc.
shot() {
  local title="$1" file="$2"
  shift 2
  local wid=""
  for _ in $(seq 200); do
    wid="$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1 || true)"
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || { echo "screenshots: no $title window" >&2; return 1; }
  xdotool windowfocus --sync "$wid"
  sleep 0.5
  [ $# -eq 0 ] || xdotool key --delay 60 "$@"
  sleep 0.5
  import -window "$wid" "$file"
  xdotool key Escape
}

cd "$build/lib"
timeout 60 wine ./daykit.exe calendar --date 2024-03-15 </dev/null >/dev/null &
shot Calendar "$docs/win32-calendar.png"
wait
for edition in 32 16; do
  timeout 60 wine ./daykit.exe --edition "$edition" calculator </dev/null >/dev/null &
  shot Calculator "$docs/win32-calculator$edition.png" \
    1 2 5 asterisk 8 space KP_Add 4 0 space
  wait
done
echo "screenshots: docs/win32-calendar.png docs/win32-calculator32.png docs/win32-calculator16.png"
