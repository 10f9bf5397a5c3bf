#!/usr/bin/env bash
# The Windows stage: both editions' DLLs and the daykit console program
# cross-built with mingw-w64 for 32-bit x86 and x64 (presets mingw-i686 and
# mingw-x86_64, build/mingw-*), then every test of those builds run under
# Wine: the pure-function, window and popup-engine suites, the DLL export
# test, the host program, "today" under TZ, the popups in a window station
# nobody sees, the installed kit with hosts linked against its import
# libraries and built through its CMake package, and the native popups driven
# on a private Xvfb.
#
# Installs what it needs with apt-get (as root, or through sudo). Wine runs in
# a prefix of its own under a temporary folder, removed at the end.
#   tools/windows-test.sh [i686|x86_64 ...]     default: both
# DAYKIT_WINDOWS_BUILD_ROOT puts the build folders elsewhere than build/.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(i686 x86_64)
jobs="$(nproc 2>/dev/null || echo 2)"
build_root="${DAYKIT_WINDOWS_BUILD_ROOT:-$root/build}"

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

# Packages: the cross compilers (posix threads), Wine for both word sizes,
# GoogleTest's sources and the tests' date reference, Xvfb, Wine's own fonts
# (the title bar's close box is drawn from its symbol font); LLVM's dlltool
# (with clang) for the MSVC-style import libraries, clang and lld-link for the
# host linked against them.
packages=(g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix wine wine64 wine32:i386
  googletest libhowardhinnant-date-dev xvfb x11-utils cmake ninja-build fonts-wine clang lld)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "windows-test: installing ${missing[*]}"
  dpkg --print-foreign-architectures | grep -qx i386 || $sudo dpkg --add-architecture i386
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" </dev/null >/dev/null
fi

for arch in "${targets[@]}"; do
  echo "windows-test: building $arch"
  cmake --preset "mingw-$arch" -B "$build_root/mingw-$arch" >/dev/null
  cmake --build "$build_root/mingw-$arch" -j "$jobs"
done

scratch="$(mktemp -d)"
# shellcheck source=../scripts/lib/xvfb.sh
. "$root/scripts/lib/xvfb.sh"
# shellcheck source=../scripts/lib/wine.sh
. "$root/scripts/lib/wine.sh"
cleanup() {
  stop_wine
  stop_xvfb
  rm -rf "$scratch"
}
trap cleanup EXIT

start_xvfb || { echo "windows-test: no Xvfb" >&2; exit 1; }
# The prefix is made once, and its server and services keep running until
# the end, for every test of every build.
echo "windows-test: preparing Wine"
start_wine "$scratch"
# A black desktop colour: the calculator's display panel takes it, and the
# popup tests check that its number still reads. Wine keeps the colours its
# theme set at boot in a volatile copy, which overrides the user's own until
# it is gone.
timeout 60 wine reg add 'HKCU\Control Panel\Colors' /v Background /t REG_SZ /d '0 0 0' /f \
  </dev/null >/dev/null 2>&1
timeout 60 wine reg delete 'HKCU\Software\Wine\Temporary System Parameters\Control Panel\Colors' \
  /f </dev/null >/dev/null 2>&1 || true

status=0
for arch in "${targets[@]}"; do
  echo "windows-test: testing $arch under Wine"
  ctest --test-dir "$build_root/mingw-$arch" --output-on-failure -j "$jobs" --timeout 240 \
    </dev/null || status=1
done
exit "$status"
