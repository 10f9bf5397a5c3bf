#!/usr/bin/env bash
# Installs a built tree into a temporary prefix and checks what a host project
# sees there: the libraries with their sonames, the headers, both package
# files, the daykit program running from bin/, and two consumers (C through
# pkg-config, C++ through find_package) that build against the prefix and run.
#
# usage: install_and_consume.sh BUILD_DIR PACKAGE_TEST_DIR [EXTRA_FLAGS]
#   EXTRA_FLAGS  compiler and linker flags for the consumers (the sanitizers
#                of a sanitized build)
set -euo pipefail
build=$1
here=$2
flags=${3:-}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >"$work/install.log" ||
  { cat "$work/install.log"; fail "cmake --install"; }

libdir=$(dirname "$(find "$prefix" -name 'libdaykit32.so' | head -n 1)")
[ -d "$libdir" ] || fail "no libdaykit32.so under the prefix"
for edition in 32 16; do
  lib=$libdir/libdaykit$edition.so
  [ -L "$lib" ] || fail "$lib is not the link to the versioned library"
  soname=$(readelf -d "$lib" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
  [ -n "$soname" ] || fail "$lib has no soname"
  [ -e "$libdir/$soname" ] || fail "$lib: soname $soname is not installed"
  [ -f "$libdir/pkgconfig/daykit$edition.pc" ] || fail "no daykit$edition.pc"
done
for header in daykit.h daykit.hpp; do
  [ -f "$prefix/include/$header" ] || fail "no include/$header"
done

# The host program, when the build has one, loads both editions from the prefix.
if [ -e "$build/lib/daykit" ]; then
  [ -x "$prefix/bin/daykit" ] || fail "bin/daykit is not installed"
  for edition in 32 16; do
    out=$(env -u DISPLAY "$prefix/bin/daykit" --edition "$edition" cadate 2024-01-05) ||
      fail "bin/daykit --edition $edition cadate"
    [ "$out" = "5-Jan-2024 " ] || fail "bin/daykit --edition $edition cadate printed [$out]"
  done
fi

# C through pkg-config, the 32-bit edition.
export PKG_CONFIG_PATH=$libdir/pkgconfig
read -r -a pc_flags <<<"$(pkg-config --cflags --libs daykit32)"
read -r -a extra <<<"$flags"
cc -std=c99 -Wall -Wextra -Werror ${extra[@]+"${extra[@]}"} "$here/consumer_c/main.c" \
  -o "$work/consumer_c" "${pc_flags[@]}" -Wl,-rpath,"$(pkg-config --variable=libdir daykit32)"
"$work/consumer_c" || fail "C consumer"

# C++ through find_package, the 16-bit edition.
cmake -S "$here/consumer_cpp" -B "$work/consumer_cpp" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS="-Wall -Wextra -Werror $flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$flags" >"$work/configure.log" ||
  { cat "$work/configure.log"; fail "configuring the C++ consumer"; }
cmake --build "$work/consumer_cpp" >"$work/build.log" ||
  { cat "$work/build.log"; fail "building the C++ consumer"; }
"$work/consumer_cpp/consumer" || fail "C++ consumer"
echo "installed tree and both consumers OK"
