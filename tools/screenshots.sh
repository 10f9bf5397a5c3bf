#!/usr/bin/env bash
# Screenshots of the popups for the README: starts a private Xvfb, opens the
# calendar on 15 March 2024 (with the clock set to that day, so today's cell
# shows italic and underlined) and both calculator editions after a short
# calculation, all at 96 dots per inch (Xft.dpi), and saves docs/calendar.png,
# docs/calculator32.png and docs/calculator16.png; then the calendar once
# more at 192 dots per inch, docs/calendar-192dpi.png.
#   tools/screenshots.sh [BUILD_DIR]     (default build/release, built first)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
[ -x "$build/testing/hosts/popup_host" ] || { cmake --preset release >/dev/null && cmake --build --preset release; }

work=$(mktemp -d)
host=""
source scripts/lib/xvfb.sh
trap '[ -n "$host" ] && kill "$host" 2>/dev/null; stop_xvfb; rm -rf "$work"' EXIT

# The library reads the date through time(); this fixes it for the calendar.
cat >"$work/clock.c" <<'EOF'
#include <time.h>
time_t time(time_t *t) {
  time_t fixed = 1710504000; /* 15 March 2024, 12:00 UTC */
  if (t) *t = fixed;
  return fixed;
}
EOF
cc -shared -fPIC -o "$work/clock.so" "$work/clock.c"

start_xvfb || { echo "Xvfb did not start" >&2; exit 1; }
# A client that stays connected: without one the server resets, resources
# and all, whenever the last client leaves.
xprop -root -spy >/dev/null 2>&1 &
holder=$!
trap '[ -n "$host" ] && kill "$host" 2>/dev/null; kill "$holder" 2>/dev/null; stop_xvfb; rm -rf "$work"' EXIT
echo "Xft.dpi: 96" | xrdb -nocpp -merge
numlockx on

# Runs one popup, types the keys, saves the window as PNG, closes it.
shoot() {
  local library=$1 edition=$2 step=$3 title=$4 keys=$5 file=$6
  LD_PRELOAD="$work/clock.so" TZ=UTC "$build/testing/hosts/popup_host" "$build/lib/$library" "$edition" "$step" \
    >/dev/null &
  host=$!
  local wid
  wid=$(timeout 10 xdotool search --sync --onlyvisible --name "^$title\$" | head -n1)
  # shellcheck disable=SC2086
  [ -z "$keys" ] || xdotool key --delay 30 $keys
  sleep 0.3
  import -window "$wid" "docs/$file"
  xdotool key Escape
  wait "$host"
  host=""
  echo "docs/$file"
}

mkdir -p docs
start=$(($(date -u -d 2024-03-15 +%s) / 86400 - $(date -u -d 1800-12-28 +%s) / 86400))
shoot libdaykit32.so 32 "cal:$start" Calendar "" calendar.png
shoot libdaykit32.so 32 calc Calculator "1 2 5 KP_Multiply 8 Return shift+equal 4 0 Return" calculator32.png
shoot libdaykit16.so 16 calc Calculator "1 2 5 KP_Multiply 8 Return shift+equal 4 0 Return" calculator16.png
echo "Xft.dpi: 192" | xrdb -nocpp -merge
shoot libdaykit32.so 32 "cal:$start" Calendar "" calendar-192dpi.png
