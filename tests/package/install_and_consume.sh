#!/usr/bin/env bash
# Installs a built tree into a temporary prefix and checks what a host project
# sees there: the libraries with their sonames and their popup module, the
# headers, both package files, the daykit program running from bin/ with its
# manual page and completion, the licence, the Python package where python3
# looks, and the consumers of build_consumers.sh built against the prefix.
#
# usage: install_and_consume.sh BUILD_DIR PACKAGE_TEST_DIR [EXTRA_FLAGS]
#   EXTRA_FLAGS  compiler and linker flags for the consumers (the sanitizers
#                of a sanitized build)
set -euo pipefail
build=$1
here=$2
flags=${3:-}

work=$(mktemp -d)
source "$here/../../scripts/lib/xvfb.sh"
trap 'stop_xvfb; rm -rf "$work"' EXIT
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
# The popup module, when the build has one, where the libraries look for it:
# an installed library shows a popup (closed by the host's watcher once drawn)
# where a private Xvfb can be had.
if [ -e "$build/lib/daykit/libdaykit-fltk.so.1" ]; then
  [ -f "$libdir/daykit/libdaykit-fltk.so.1" ] || fail "the popup module is not installed"
  if command -v Xvfb >/dev/null && [ -x "$build/testing/hosts/popup_host" ]; then
    start_xvfb || fail "Xvfb did not start"
    status=0
    LSAN_OPTIONS=suppressions=$here/../support/lsan.supp:print_suppressions=0 \
      timeout 60 "$build/testing/hosts/popup_host" "$libdir/libdaykit32.so.1" 32 cycles:1:cal \
        >/dev/null 2>"$work/popup.err" || status=$?
    stop_xvfb
    [ "$status" -eq 0 ] || fail "no popup from the installed library: $status $(cat "$work/popup.err")"
  fi
fi
for header in daykit.h daykit.hpp; do
  [ -f "$prefix/include/$header" ] || fail "no include/$header"
done

# The host program, when the build has one, loads both editions from the prefix.
if [ -e "$build/bin/daykit" ]; then
  [ -x "$prefix/bin/daykit" ] || fail "bin/daykit is not installed"
  for edition in 32 16; do
    out=$(env -u DISPLAY "$prefix/bin/daykit" --edition "$edition" cadate 2024-01-05) ||
      fail "bin/daykit --edition $edition cadate"
    [ "$out" = "5-Jan-2024 " ] || fail "bin/daykit --edition $edition cadate printed [$out]"
  done
fi

# The consumers, against the prefix.
PKG_CONFIG_PATH=$libdir/pkgconfig CMAKE_PREFIX_PATH=$prefix \
  bash "$here/build_consumers.sh" "$work/consumers" "$flags"

# The manual page and the completion, when the program is built.
if [ -e "$build/bin/daykit" ]; then
  [ -f "$prefix/share/man/man1/daykit.1" ] || fail "no share/man/man1/daykit.1"
  [ -f "$prefix/share/bash-completion/completions/daykit" ] ||
    fail "no share/bash-completion/completions/daykit"
fi
# The licence, beside the prefix's other packages' documents.
cmp -s "$prefix/share/doc/DayKit/LICENSE" "$here/../../LICENSE" || fail "no share/doc/DayKit/LICENSE"

# The Python package with its metadata, where the system's python3 looks for
# the packages of the prefix (for /usr/local, asked of python3's own search
# path), loading the prefix's libraries. A sanitized build makes no package.
python=/usr/bin/python3
if [ -x "$python" ] && compgen -G "$build/python/package/daykit-*.dist-info" >/dev/null; then
  folder=$(dirname "$(find "$prefix" -path '*/daykit/__init__.py' | head -n 1)")
  [ -d "$folder" ] || fail "no Python package under the prefix"
  out=$(cd "$work" && env -u DISPLAY "$python" -I -c "import sys; sys.path.insert(0, '$(dirname "$folder")')
import importlib.metadata, daykit
print(importlib.metadata.version('daykit'), daykit.__version__, daykit.default().path)") ||
    fail "the installed Python package does not import"
  version=$(sed -n 's/^project(DayKit VERSION \([0-9.]*\).*/\1/p' "$here/../../CMakeLists.txt")
  [ "$out" = "$version $version $libdir/libdaykit32.so.1" ] ||
    fail "installed Python package: [$out], want [$version $version $libdir/libdaykit32.so.1]"
  DESTDIR=$work/root cmake --install "$build" --prefix /usr/local >"$work/install-local.log" ||
    { cat "$work/install-local.log"; fail "cmake --install --prefix /usr/local"; }
  local_folder=$(cd "$work/root" && find usr/local -path '*/daykit/__init__.py' | head -n 1)
  [ -n "$local_folder" ] || fail "no Python package under /usr/local"
  local_folder=/$(dirname "$(dirname "$local_folder")")
  "$python" -I -c "import sys; sys.exit('$local_folder' not in sys.path)" ||
    fail "the package went to $local_folder, which $python does not search: $("$python" -I -c 'import sys; print(sys.path)')"
fi
echo "installed tree OK"
