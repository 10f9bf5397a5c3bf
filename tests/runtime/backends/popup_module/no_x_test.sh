#!/usr/bin/env bash
# A host on a system without any X library: a root holding only the files ldd
# names for the library and the host (and the library's popup module, whose X
# libraries are absent, or not even that), entered with chroot in a private
# mount namespace. The twelve pure functions must answer as on the full
# system, and the popups give their defined results at once.
#   no_x_test.sh HEADLESS_HOST LIBRARY MODULE EDITION
# Skips (status 77) where mount namespaces or chroot are not allowed.
set -euo pipefail
host=$1
library=$(readlink -f "$2")
module=$3
edition=$4
SKIP=77
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# As root a mount and PID namespace of our own; otherwise inside a user
# namespace as well, where the system allows one.
enter=(unshare --mount --pid --fork)
[ "$(id -u)" -eq 0 ] || enter=(unshare --user --map-root-user --mount --pid --fork)
if ! "${enter[@]}" true 2>/dev/null; then
  echo "SKIPPED: mount namespaces are not allowed here (${enter[*]} failed)"
  exit $SKIP
fi

# The reference: the same host and library on this system, without a display.
env -u DISPLAY "$host" "$library" "$edition" >"$work/expected" 2>"$work/expected.err" ||
  fail "host on the full system: status $?: $(cat "$work/expected.err")"
[ "$(wc -l <"$work/expected")" -gt 1000 ] || fail "host printed $(wc -l <"$work/expected") lines"

# Copies a file to the same path under the root, links resolved.
place() { mkdir -p "$1$(dirname "$2")" && cp -L "$2" "$1$2"; }

for variant in without-module module-without-x; do
  root=$work/$variant
  mkdir -p "$root/proc" "$root/lib/daykit"
  for file in $(ldd "$host" "$library" | awk '$2 == "=>" && $3 ~ /^\// { print $3 } NF == 2 && $1 ~ /^\// { print $1 }' | sort -u); do
    place "$root" "$file"
  done
  cp "$host" "$root/host"
  cp "$library" "$root/lib/libdaykit$edition.so.1"
  [ "$variant" = without-module ] || cp "$module" "$root/lib/daykit/libdaykit-fltk.so.1"
  found=$(find "$root" \( -name 'libX*' -o -name 'libxcb*' -o -name 'libfontconfig*' \) -printf '%P ')
  [ -z "$found" ] || fail "$variant: the root holds X libraries: $found"

  # DISPLAY stays set: what keeps the popups from a window is the missing
  # module or its missing X libraries, not the lack of a display's name.
  status=0
  DISPLAY=:0 timeout 60 "${enter[@]}" sh -c \
    'mount -t proc proc "$1/proc" && exec chroot "$1" /host /lib/libdaykit$2.so.1 $2' \
    sh "$root" "$edition" >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -eq 0 ] || fail "$variant: host status $status: $(head -5 "$work/err")"
  [ ! -s "$work/err" ] || fail "$variant: standard error: $(head -5 "$work/err")"
  cmp -s "$work/out" "$work/expected" ||
    fail "$variant: answers differ from the full system's: $(diff "$work/expected" "$work/out" | head -5)"
done
echo "PASS: no X, edition $edition"
