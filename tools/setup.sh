#!/usr/bin/env bash
# Installs what building, testing and running DayKit needs on Debian.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config file
  libgtest-dev libgmock-dev libbenchmark-dev libhowardhinnant-date-dev
  libfltk1.3-dev libx11-dev libxcursor-dev libxinerama-dev libxft-dev libxfixes-dev libxrender-dev
  fonts-dejavu-core xvfb xdotool xclip x11-utils x11-xserver-utils numlockx imagemagick openbox
  clang libclang-rt-14-dev valgrind strace dateutils
  debhelper dh-python lintian man-db groff-base
  locales
  tzdata
  python3 python3-pytest python3-numpy python3-mypy python3-dateutil python3-venv python3-pip python3-setuptools python3-wheel
  libreoffice-calc-nogui
  mono-mcs mono-runtime
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
