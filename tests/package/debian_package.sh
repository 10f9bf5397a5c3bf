#!/usr/bin/env bash
# Builds the Debian package of a release build, installs it with apt-get, runs
# the installed demo without a display and removes the package again. It
# changes the system, so it runs only in CI as root (exit 77: skipped).
#   debian_package.sh BUILD_DIR
set -euo pipefail
build=$1
if [ "${CI:-}" != "true" ] || [ "$(id -u)" -ne 0 ]; then
  echo "skipped: installs a package system-wide, so it runs only in CI as root"
  exit 77
fi

rm -f "$build"/daykit_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/daykit_*.deb)
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "$deb" </dev/null >/dev/null
trap 'apt-get purge -y -qq daykit </dev/null >/dev/null' EXIT
test "$(command -v daykit)" = /usr/bin/daykit
env -u DISPLAY daykit demo >/dev/null
env -u DISPLAY daykit --edition 16 dow 2024-01-05 --trim | grep -qx Friday
echo "$(basename "$deb"): installed, demo ran"
