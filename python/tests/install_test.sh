#!/usr/bin/env bash
# install_test.sh PYTHON WHEEL SOURCE_TREE WORK: the two ways a Python user
# installs the package, each into a fresh venv without the system's site
# packages and without a package index.
#   1. pip install WHEEL: the package finds its own libraries and popup
#      module, with no LD_LIBRARY_PATH; python -m daykit answers; then the
#      module's tests run against the installed copy.
#   2. pip install ./python: the package alone, which loads the libraries on
#      the system's search path.
set -euo pipefail
python=$1 wheel=$2 source_tree=$3 work=$4
version=$DAYKIT_TEST_VERSION
build_lib=$(dirname "$DAYKIT_TEST_LIBRARY32")

fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$work" && mkdir -p "$work"
cd "$work"  # away from the source tree, whose python/ must not be imported
unset LD_LIBRARY_PATH PYTHONPATH DISPLAY WAYLAND_DISPLAY
# Offline: pip asks no index, not even whether it is itself up to date.
export PIP_NO_INDEX=1 PIP_DISABLE_PIP_VERSION_CHECK=1 PIP_NO_INPUT=1

# Every member's hash and size as its RECORD says (the wheel package checks
# them as it reads); pip itself checks only the names.
"$python" -c '
import sys
from wheel.wheelfile import WheelFile
with WheelFile(sys.argv[1]) as wheel:
    for name in wheel.namelist():
        wheel.read(name)
' "$wheel" || fail "the wheel's RECORD does not match its members"

"$python" -m venv "$work/venv"
venv_python=$work/venv/bin/python
site=$("$venv_python" -I -c 'import sysconfig; print(sysconfig.get_path("platlib"))')
"$venv_python" -m pip install --quiet --no-deps "$wheel"
package=$site/daykit

# python -m daykit: the version, this package's own library, twelve answers.
"$venv_python" -I -m daykit >"$work/main.txt" || fail "python -m daykit exited $?"
[ "$(sed -n 1p "$work/main.txt")" = "daykit $version" ] || fail "first line: $(sed -n 1p "$work/main.txt")"
[ "$(sed -n 2p "$work/main.txt")" = "library $package/libdaykit32.so.1 (the ConvHours edition)" ] ||
  fail "library line: $(sed -n 2p "$work/main.txt")"
[ "$(wc -l <"$work/main.txt")" -eq 14 ] || fail "python -m daykit printed: $(cat "$work/main.txt")"

# The popup module is loaded on the first popup, display or not: from the
# package, not from the build or the system.
"$venv_python" -I -c '
import sys, daykit
for edition in (32, 16):
    assert daykit.load(edition=edition).calendar(81457).isoformat() == "2024-01-05"
maps = open("/proc/self/maps").read()
for name in ("libdaykit32.so.1", "libdaykit16.so.1", "daykit/libdaykit-fltk.so.1"):
    assert sys.argv[1] + "/" + name in maps, name
' "$package" || fail "the wheel's libraries or popup module were not the ones loaded"

# And on a display the calendar opens: Right and Enter pick the day after the
# start, which no popup without a window could answer.
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  source "$source_tree/scripts/lib/xvfb.sh"
  start_xvfb || fail "Xvfb did not start"
  trap stop_xvfb EXIT
  timeout 60 "$venv_python" -I -c 'import daykit; print(daykit.calendar(81457))' >"$work/picked.txt" &
  popup=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Calendar$' | head -n1)
  [ -n "$window" ] || fail "no Calendar window"
  for _ in $(seq 400); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] && break
    sleep 0.05
  done
  xdotool key --delay 20 Right Return
  wait "$popup" || fail "the calendar's host exited with $?"
  [ "$(cat "$work/picked.txt")" = 2024-01-06 ] || fail "the calendar picked $(cat "$work/picked.txt")"
  stop_xvfb
  trap - EXIT
  unset DISPLAY
else
  echo "note: no Xvfb or xdotool, the wheel's calendar was not opened"
fi

# The module's tests, against the installed package. The venv sees the test
# runner through a path file appended after its own site packages, so what
# is installed in the venv comes first.
"$python" -c 'import os, pytest; print(os.path.dirname(os.path.dirname(pytest.__file__)))' \
  >"$site/zz_test_runner.pth"
DAYKIT_TEST_PACKAGE=$package "$venv_python" -m pytest -q -p no:cacheprovider \
  "$source_tree/python/tests" || fail "the module's tests in the venv"

# pip install ./python, from a copy of the tree so that the build writes
# nothing into the sources. Building needs setuptools and wheel, taken from
# the system through the same path file.
mkdir -p "$work/tree"
cp -r "$source_tree/python" "$source_tree/CMakeLists.txt" "$work/tree/"
rm -rf "$work/tree/python/tests"
"$venv_python" -m pip uninstall --quiet --yes daykit
"$venv_python" -m pip install --quiet --no-deps --no-build-isolation "$work/tree/python" \
  >"$work/pip.txt" 2>&1 ||
  fail "pip install ./python: $(cat "$work/pip.txt")"
rm "$site/zz_test_runner.pth"
LD_LIBRARY_PATH=$build_lib "$venv_python" -I -c '
import sys, daykit
from pathlib import Path
assert daykit.__version__ == sys.argv[1], daykit.__version__
package = Path(daykit.__file__).parent
assert package == Path(sys.argv[2]), package
assert (package / "py.typed").is_file()
assert not list(package.glob("*.so*")), "libraries in the source install"
library = daykit.default()
assert library.path == "libdaykit32.so.1", library.path
assert daykit.cadate(81457) == "5-Jan-2024 "
' "$version" "$package" || fail "pip install ./python does not use the system's libraries"
echo "wheel and source installs work"
