#!/usr/bin/env bash
# Pictures of the native popups under Wine on a private Xvfb, into docs/:
# win32-calendar.png (opened on today, which is marked), and
# win32-calculator32.png and win32-calculator16.png after 125 * 8 = then
# + 40 =.
#   tests/windows_dlls/screenshots.sh BUILD_DIR        a mingw build (daykit.exe in lib/)
# Needs Wine with its own fonts (fonts-wine), Xvfb, xdotool and ImageMagick.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)"
docs="$root/docs"
scratch="$(mktemp -d)"
# shellcheck source=../../scripts/lib/xvfb.sh
. "$root/scripts/lib/xvfb.sh"
# shellcheck source=../../scripts/lib/wine.sh
. "$root/scripts/lib/wine.sh"
cleanup() {
  stop_wine
  stop_xvfb
  rm -rf "$scratch"
}
trap cleanup EXIT
start_xvfb
start_wine "$scratch"

# Wine draws the windows' frames itself (caption, icon, close box in its
# symbol font) as Windows would, on windows of their own: keys typed into a
# popup's own X window reach it, where a virtual desktop's would not.
timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f \
  </dev/null >/dev/null 2>&1
# Wine's fonts (fonts-wine) in the prefix's own font folder, where every
# Wine finds them: Marlett draws the close box.
cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true

# shot TITLE FILE KEYS -- daykit's popup is starting: waits until it shows,
# focuses it, types KEYS, takes the picture, then closes it with Esc.
shot() {
  local title="$1" file="$2" keys="$3" wid=""
  for _ in $(seq 200); do
    wid="$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1 || true)"
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || { echo "screenshots: no $title window" >&2; return 1; }
  sleep 1 # drawn whole
  xdotool windowfocus --sync "$wid"
  # shellcheck disable=SC2086
  [ -z "$keys" ] || xdotool key --delay 50 $keys
  sleep 1
  import -window "$wid" "$file"
  xdotool windowfocus --sync "$wid" key Escape
  wait "$popup_pid" 2>/dev/null || true
}

cd "$build/lib"
popup_pid=""
popup() {
  timeout 60 wine ./daykit.exe "$@" </dev/null >/dev/null 2>&1 &
  popup_pid=$!
}
popup calendar
shot Calendar "$docs/win32-calendar.png" ""
for edition in 32 16; do
  popup --edition "$edition" calculator
  shot Calculator "$docs/win32-calculator$edition.png" "1 2 5 KP_Multiply 8 Return shift+equal 4 0 Return"
done
echo "screenshots: docs/win32-calendar.png docs/win32-calculator32.png docs/win32-calculator16.png"
