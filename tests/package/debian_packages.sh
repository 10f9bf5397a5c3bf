#!/usr/bin/env bash
# Builds the Debian packages from a copy of this tree with dpkg-buildpackage,
# checks them with lintian (any error or warning fails), then installs them as
# a user would: all of them, to run the demo and build the consumers against
# /usr; then only libdaykit32-1 and daykit, where the pure functions answer and
# the popups return their defined results without a display. Every package is
# purged again at the end. It changes the system, so it runs only as root
# (otherwise it says so and exits 0).
#   debian_packages.sh [OUT_DIR]   OUT_DIR keeps the .deb files and the logs
set -euo pipefail
source_tree=$(cd "$(dirname "$0")/../.." && pwd)
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: installs packages system-wide, so it runs only as root"
  exit 0
fi
work=$(mktemp -d)
out=${1:-$work/out}
mkdir -p "$out"
packages=(libdaykit32-1 libdaykit16-1 libdaykit-dev daykit)
export DEBIAN_FRONTEND=noninteractive
# dpkg, not apt-get: apt-get refuses to purge names it has no record of.
purge() {
  local installed=() package
  for package in "${packages[@]}"; do
    ! dpkg -s "$package" >/dev/null 2>&1 || installed+=("$package")
  done
  [ ${#installed[@]} -eq 0 ] || dpkg --purge "${installed[@]}" >/dev/null
}
trap 'purge; rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
check() { # check WHAT EXPECTED COMMAND...: the command's stdout, trailing newline aside
  local what=$1 expected=$2 got
  shift 2
  got=$(env -u DISPLAY -u WAYLAND_DISPLAY "$@" 2>/dev/null) || true
  [ "$got" = "$expected" ] || fail "$what: '$*' printed [$got], want [$expected]"
}
status_of() { # the exit status of a command run without a display
  local status=0
  env -u DISPLAY -u WAYLAND_DISPLAY "$@" >/dev/null 2>&1 || status=$?
  echo "$status"
}

# Build from a copy: dpkg-buildpackage writes beside the tree and into it.
tree=$work/daykit-1.0.0
mkdir -p "$tree"
tar -C "$source_tree" --exclude=./build --exclude=./.git -cf - . | tar -C "$tree" -xf -
(cd "$tree" && dpkg-buildpackage -b -us -uc -j"${JOBS:-6}") >"$out/build.log" 2>&1 ||
  { tail -n 40 "$out/build.log"; fail "dpkg-buildpackage"; }
cp "$work"/*.deb "$work"/*.changes "$work"/*.buildinfo "$out"/
deb() { ls "$out/$1"_*.deb; }

lintian --fail-on error,warning --display-info "$out"/*.changes 2>&1 | tee "$out/lintian.log" ||
  fail "lintian reports errors or warnings"
echo "lintian: $(grep -c . "$out/lintian.log" || true) lines of information, no error or warning"

# What each package holds, its files beside its documentation.
holds() { dpkg-deb --fsys-tarfile "$(deb "$1")" | tar -t | grep -v '/$' | grep -v '^./usr/share/doc/' | sort; }
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
lib=./usr/lib/$multiarch
for edition in 32 16; do
  [ "$(holds libdaykit$edition-1)" = "$(printf '%s\n' "$lib/libdaykit$edition.so.1" \
    "$lib/libdaykit$edition.so.1.0.0")" ] ||
    fail "libdaykit$edition-1 holds: $(holds libdaykit$edition-1 | tr '\n' ' ')"
  shlibs=$(dpkg-deb --ctrl-tarfile "$(deb libdaykit$edition-1)" | tar -xO ./shlibs)
  [ "$shlibs" = "libdaykit$edition 1 libdaykit$edition-1 (>= 1.0.0)" ] ||
    fail "libdaykit$edition-1 shlibs: $shlibs"
done
holds libdaykit-dev | grep -qx "$lib/cmake/DayKit/DayKitConfig.cmake" || fail "no CMake package"
holds libdaykit-dev | grep -qx "$lib/pkgconfig/daykit16.pc" || fail "no daykit16.pc"
holds daykit | grep -qx ./usr/share/man/man1/daykit.1.gz || fail "daykit holds no manual page"

# Hardened: the program a position-independent executable, everything bound
# at load with read-only relocations.
mkdir "$work/unpacked"
for package in libdaykit32-1 daykit; do dpkg-deb -x "$(deb $package)" "$work/unpacked"; done
for binary in "$work/unpacked/usr/bin/daykit" "$work/unpacked/usr/lib/$multiarch/libdaykit32.so.1.0.0"; do
  readelf -lW "$binary" | grep -q GNU_RELRO || fail "$binary: no RELRO"
  readelf -dW "$binary" | grep -qE 'FLAGS.*\bNOW\b' || fail "$binary: not bound at load"
done
readelf -hW "$work/unpacked/usr/bin/daykit" | grep -q 'DYN (Position-Independent' ||
  fail "daykit is not position-independent"

# Everything installed: the demo runs and the consumers build against /usr.
purge
apt-get install -y -qq --no-install-recommends "$(deb libdaykit32-1)" "$(deb libdaykit16-1)" \
  "$(deb libdaykit-dev)" "$(deb daykit)" </dev/null >/dev/null
[ "$(command -v daykit)" = /usr/bin/daykit ] || fail "daykit is not /usr/bin/daykit"
env -u DISPLAY daykit demo >"$out/demo.txt" || fail "daykit demo"
# Container images often keep dpkg from unpacking manual pages.
if [ -e /usr/share/man/man1/daykit.1.gz ]; then
  man -w daykit >/dev/null || fail "man daykit finds no page"
else
  echo "note: dpkg left out /usr/share/man here (path-exclude); the page is in the package"
fi
[ -f /usr/share/bash-completion/completions/daykit ] || fail "no bash completion installed"
bash "$source_tree/tests/package/build_consumers.sh" "$work/consumers"

# Only the 32-bit runtime and the program.
purge
apt-get install -y -qq --no-install-recommends "$(deb libdaykit32-1)" "$(deb daykit)" \
  </dev/null >/dev/null
for package in libdaykit16-1 libdaykit-dev; do
  ! dpkg -s "$package" >/dev/null 2>&1 || fail "$package is installed"
done
check "weekday" "Friday   " daykit dow 2024-01-05
check "month" "Feburary " daykit moy 2024-02-10
check "date text" "5-Jan-2024 " daykit cadate 2024-01-05
check "day of the year" 366 daykit since-boy 2024-12-31
check "days left" 365 daykit days-eoy 2023-01-01
check "span" 5 daykit days-between 2024-01-05 2024-01-01
check "range" 1 daykit in-range 2024-01-05 2024-01-01 2024-01-31
check "fiscal quarter" 3 daykit quarter 2024-01-05 2023-07-01
check "working days" 5 daykit work-days 2024-01-07 2024-01-13
check "business day" 2024-01-08 daykit bdate 2024-01-06 0
check "rounding" 1234.55 daykit round-off 1234.567 0.05
check "clock hours" 1050 daykit conv-hours 1030
check "calendar without a display" 2024-01-05 daykit calendar --date 2024-01-05
check "calculator without a display" 0 daykit calculator
[ "$(status_of daykit calendar --date 2024-01-05)" = 4 ] || fail "calendar: not exit 4"
[ "$(status_of daykit calculator)" = 4 ] || fail "calculator: not exit 4"
[ "$(status_of daykit --edition 16 dow 2024-01-05)" = 3 ] ||
  fail "the 16-bit edition loaded without its package"
purge
for package in "${packages[@]}"; do
  ! dpkg -s "$package" >/dev/null 2>&1 || fail "$package is still installed after the purge"
done
echo "packages built, lintian clean, installed: demo, consumers, 32-bit runtime alone OK"
