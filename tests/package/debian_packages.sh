#!/usr/bin/env bash
# Builds the Debian packages from a copy of this tree with dpkg-buildpackage,
# checks them with lintian (any error or warning fails) and checks their
# fields and documentation, then installs them as a user would: all of them,
# to run the demo, build the consumers against /usr, import the Python module
# and run the smoke tests of debian/tests; then only libdaykit32-1, daykit and
# python3-daykit, without the popup module, where the pure functions answer
# (from the program and from Python) and the popups return their defined
# results, saying that the module could not be loaded, and the other
# libraries' commands name the package to install; then the two packages of
# README's install line, as written. Every package is purged again at the
# end. Last, a fresh copy of the tree: tools/demo.sh, README's examples and
# `cmake --install` after it. It changes the system, so it runs only as root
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
packages=(libdaykit32-1 libdaykit16-1 libdaykit-popups1 libdaykit-dev daykit python3-daykit
  libdaykit-business1 libdaykit-business-dev)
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
# The business calendars: the library alone, its development files apart.
[ "$(holds libdaykit-business1)" = "$(printf '%s\n' "$lib/libdaykit-business.so.1" \
  "$lib/libdaykit-business.so.1.0.0")" ] ||
  fail "libdaykit-business1 holds: $(holds libdaykit-business1 | tr '\n' ' ')"
shlibs=$(dpkg-deb --ctrl-tarfile "$(deb libdaykit-business1)" | tar -xO ./shlibs)
[ "$shlibs" = "libdaykit-business 1 libdaykit-business1 (>= 1.0.0)" ] ||
  fail "libdaykit-business1 shlibs: $shlibs"
for file in ./usr/include/daykit_business.h "$lib/pkgconfig/daykit-business.pc" \
  "$lib/cmake/DayKitBusiness/DayKitBusinessConfig.cmake"; do
  holds libdaykit-business-dev | grep -x "$file" >/dev/null || fail "libdaykit-business-dev: no $file"
done
[ "$(holds libdaykit-popups1)" = "$lib/daykit/libdaykit-fltk.so.1" ] ||
  fail "libdaykit-popups1 holds: $(holds libdaykit-popups1 | tr '\n' ' ')"
# The X libraries come with the popup module, and with it alone.
field() { dpkg-deb -f "$(deb "$1")" "$2"; }
x_libraries='libx11|libxft|libxcb|libfontconfig|libxrender|libxinerama|libxcursor|libxfixes|libxext'
for edition in 32 16; do
  ! field libdaykit$edition-1 Depends | grep -i -E "$x_libraries" >/dev/null ||
    fail "libdaykit$edition-1 depends on X: $(field libdaykit$edition-1 Depends)"
  field libdaykit$edition-1 Recommends | grep -F 'libdaykit-popups1 (= 1.0.0)' >/dev/null ||
    fail "libdaykit$edition-1 recommends: $(field libdaykit$edition-1 Recommends)"
done
field libdaykit-popups1 Depends | grep -E '(^|, )libx11-6' >/dev/null ||
  fail "libdaykit-popups1 depends: $(field libdaykit-popups1 Depends)"
holds libdaykit-dev | grep -x "$lib/cmake/DayKit/DayKitConfig.cmake" >/dev/null || fail "no CMake package"
holds libdaykit-dev | grep -x "$lib/pkgconfig/daykit16.pc" >/dev/null || fail "no daykit16.pc"
holds daykit | grep -x ./usr/share/man/man1/daykit.1.gz >/dev/null || fail "daykit holds no manual page"
# The package daykit and its metadata, and nothing beside them.
python_package=./usr/lib/python3/dist-packages/daykit
{ holds python3-daykit | grep -x "$python_package/__init__.py" >/dev/null &&
  holds python3-daykit | grep -x "$python_package-1.0.0.dist-info/METADATA" >/dev/null &&
  ! holds python3-daykit | grep -v -e "^$python_package/" -e "^$python_package-1.0.0.dist-info/" \
    >/dev/null; } ||
  fail "python3-daykit holds: $(holds python3-daykit | tr '\n' ' ')"
[ "$(field python3-daykit Architecture)" = all ] || fail "python3-daykit is not Architecture: all"
for needed in 'python3(:any)? \(>= 3\.11' 'libdaykit32-1 \(>= 1\.0\.0\)'; do
  field python3-daykit Depends | grep -E "(^|, )$needed" >/dev/null ||
    fail "python3-daykit depends: $(field python3-daykit Depends)"
done

# The toolkit linked statically into the popup module is named, and only there.
fltk=$(dpkg-query -f '${source:Package} (= ${source:Version})' -W libfltk1.3-dev)
[ "$(field libdaykit-popups1 Built-Using)" = "$fltk" ] ||
  fail "libdaykit-popups1 Built-Using: [$(field libdaykit-popups1 Built-Using)], want [$fltk]"
for package in "${packages[@]}"; do
  [ "$package" = libdaykit-popups1 ] || [ -z "$(field "$package" Built-Using)" ] ||
    fail "$package has Built-Using: $(field "$package" Built-Using)"
  # The editions go by their entry points' names, never by a word size that
  # reads like an architecture; each package has the README and the changelog.
  ! field "$package" Description | grep -E '(16|32)-bit' >/dev/null ||
    fail "$package's description names a word size: $(field "$package" Description | head -n 1)"
  docs=$(dpkg-deb --fsys-tarfile "$(deb "$package")" | tar -t | sed -n "s|^./usr/share/doc/$package/||p")
  for doc in README.md.gz changelog.gz copyright; do
    grep -qx "$doc" <<<"$docs" || fail "$package: no /usr/share/doc/$package/$doc ($(tr '\n' ' ' <<<"$docs"))"
  done
done
for edition in 32 16; do
  names=$([ $edition = 32 ] && echo 'ConvHours.*SinceBOY' || echo 'CONVHOURS.*SINCEBOY')
  field libdaykit$edition-1 Description | tr '\n' ' ' | grep -E "$names" >/dev/null ||
    fail "libdaykit$edition-1's description does not name its entry points"
done

# Hardened: the program a position-independent executable, everything bound
# at load with read-only relocations.
mkdir "$work/unpacked"
for package in libdaykit32-1 daykit; do dpkg-deb -x "$(deb $package)" "$work/unpacked"; done
for binary in "$work/unpacked/usr/bin/daykit" "$work/unpacked/usr/lib/$multiarch/libdaykit32.so.1.0.0"; do
  readelf -lW "$binary" | grep GNU_RELRO >/dev/null || fail "$binary: no RELRO"
  readelf -dW "$binary" | grep -E 'FLAGS.*\bNOW\b' >/dev/null || fail "$binary: not bound at load"
done
readelf -hW "$work/unpacked/usr/bin/daykit" | grep 'DYN (Position-Independent' >/dev/null ||
  fail "daykit is not position-independent"

# Everything installed: the demo runs and the consumers build against /usr.
purge
apt-get install -y -qq --no-install-recommends "$(deb libdaykit32-1)" "$(deb libdaykit16-1)" \
  "$(deb libdaykit-popups1)" "$(deb libdaykit-dev)" "$(deb daykit)" "$(deb python3-daykit)" \
  "$(deb libdaykit-business1)" "$(deb libdaykit-business-dev)" </dev/null >/dev/null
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
# With the module, a popup without a display says just that.
env -u DISPLAY daykit calendar >/dev/null 2>"$work/err" || true
grep -q "no display found" "$work/err" || fail "calendar with the module: $(cat "$work/err")"
# The smoke tests of debian/tests, each from the source tree as autopkgtest
# runs them, once every package it depends on is installed.
smoke=0
while read -r name; do
  depends=$(awk -v t="$name" '/^Tests:/ { inside = ($2 == t) } inside && /^Depends:/ {
    sub(/^Depends: */, ""); print }' "$tree/debian/tests/control" | tr -d ' ' | tr ',' '\n')
  for package in $depends; do
    dpkg -s "$package" >/dev/null 2>&1 || fail "smoke test $name: $package is not installed"
  done
  mkdir "$work/smoke-$name"
  (cd "$tree" && AUTOPKGTEST_TMP=$work/smoke-$name env -u DISPLAY "debian/tests/$name") \
    >"$out/smoke-$name.log" 2>&1 || { cat "$out/smoke-$name.log"; fail "smoke test $name"; }
  smoke=$((smoke + 1))
done < <(sed -n 's/^Tests: *//p' "$tree/debian/tests/control" | tr ' ' '\n' | sed '/^$/d')
[ "$smoke" -ge 5 ] || fail "only $smoke smoke tests in debian/tests/control"
echo "smoke tests: $smoke passed"

# py EXPRESSION prints what it is worth: the system's interpreter in isolated
# mode, away from the source tree, so that only the installed module imports.
# A script rather than a function, so that check and env can run it.
cat >"$work/py" <<EOF
#!/bin/sh
cd "$work" && exec /usr/bin/python3 -I -c "import datetime, importlib.metadata, daykit; print(\$1)"
EOF
chmod +x "$work/py"
py=$work/py
check "python module" /usr/lib/python3/dist-packages/daykit/__init__.py "$py" 'daykit.__file__'
check "python version" 1.0.0 "$py" 'daykit.__version__'
check "python metadata" 1.0.0 "$py" 'importlib.metadata.version("daykit")'
check "python date text" "5-Jan-2024 " "$py" 'daykit.cadate(81457)'
# The packaged soname, not the development link beside it.
check "python library" "/usr/lib/$multiarch/libdaykit32.so.1" "$py" 'daykit.default().path'
check "python 16-bit edition" "5-Jan-2024 " "$py" 'daykit.load(edition=16).cadate(81457)'
# The business days, from the program (a holiday file too) and from Python.
printf '2024-01-01\n' >"$work/holidays.txt"
check "business days" 22 daykit busday-count --holidays "$work/holidays.txt" 2024-01-01 2024-02-01
check "python business days" 23 "$py" 'daykit.busday_count("2024-01-01", "2024-02-01")'

# Only the 32-bit runtime and the program.
purge
apt-get install -y -qq --no-install-recommends "$(deb libdaykit32-1)" "$(deb daykit)" \
  "$(deb python3-daykit)" </dev/null >/dev/null
for package in libdaykit16-1 libdaykit-popups1 libdaykit-dev; do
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
# Without the module, display or not, the popups say the module is missing.
for display in "" :0; do
  status=0
  DISPLAY=$display daykit calendar --date 2024-01-05 >"$work/stdout" 2>"$work/err" || status=$?
  [ "$status" = 4 ] && [ "$(cat "$work/stdout")" = 2024-01-05 ] &&
    grep -q "popup module could not be loaded.*install the package libdaykit-popups1" "$work/err" ||
    fail "calendar without the module (DISPLAY=$display): status $status, $(cat "$work/stdout" "$work/err")"
done
# A library the program's package only recommends: status 3, and the one
# line names the package to install.
refused_naming() { # refused_naming PACKAGE COMMAND...
  local package=$1 status=0
  shift
  env -u DISPLAY "$@" >"$work/stdout" 2>"$work/err" || status=$?
  [ "$status" = 3 ] && [ ! -s "$work/stdout" ] && [ "$(wc -l <"$work/err")" = 1 ] &&
    grep -q "install the package $package" "$work/err" ||
    fail "'$*' without $package: status $status, $(cat "$work/stdout" "$work/err")"
}
refused_naming libdaykit16-1 daykit --edition 16 dow 2024-01-05
refused_naming libdaykit-business1 daykit busday-count 2024-01-01 2024-02-01
refused_naming libdaykit-business1 daykit is-busday 2024-01-05
# The Python module on the same reduced system, display or not: the answers of
# the program above, and the popups' defined results without the module.
py_check() { check "python $1 (DISPLAY=$display)" "$2" env DISPLAY="$display" "$py" "$3"; }
for display in "" :0; do
  py_check weekday "Friday   " 'daykit.dow(datetime.date(2024, 1, 5))'
  py_check "date text" "5-Jan-2024 " 'daykit.cadate(81457)'
  py_check "business day" 2024-01-08 'daykit.bdate(datetime.date(2024, 1, 6))'
  py_check "working days" 5 'daykit.work_days(datetime.date(2024, 1, 7), datetime.date(2024, 1, 13))'
  py_check "clock hours" 1050 'daykit.conv_hours(1030)'
  py_check rounding 1234.55 'daykit.round_off(1234.567, 0.05)'
  py_check calendar 2024-01-05 'daykit.calendar(datetime.date(2024, 1, 5))'
  py_check calculator 0.0 'daykit.calculator()'
done
status=0
"$py" 'daykit.load(edition=16)' >/dev/null 2>"$work/err" || status=$?
[ "$status" = 1 ] && grep -q "^OSError: cannot load libdaykit16.so" "$work/err" ||
  fail "python loaded the 16-bit edition without its package: status $status, $(cat "$work/err")"

# README's install line as written, from the folder of the packages: the
# business commands answer, or say which package brings them.
purge
readme_line=$(sed -n 's/^    \(apt-get install \.\/.*\.deb\)$/\1/p' "$source_tree/README.md" | head -n 1)
[ -n "$readme_line" ] || fail "README shows no apt-get install line of the packages"
printf 'APT::Get::Assume-Yes "true";\n' >"$work/apt.conf"
(cd "$out" && APT_CONFIG=$work/apt.conf bash -c "$readme_line" </dev/null >"$work/apt.log" 2>&1) ||
  { cat "$work/apt.log"; fail "README's line failed: $readme_line"; }
status=0
business=$(env -u DISPLAY daykit busday-count 2024-01-01 2024-02-01 2>"$work/err") || status=$?
if [ "$status" = 0 ]; then
  [ "$business" = 23 ] || fail "after README's line, busday-count printed [$business]"
  echo "README's install line: the business commands answer"
else
  refused_naming libdaykit-business1 daykit busday-count 2024-01-01 2024-02-01
  echo "README's install line: the business commands name libdaykit-business1"
fi
check "README's line: weekday" "Friday   " daykit dow 2024-01-05
purge
for package in "${packages[@]}"; do
  ! dpkg -s "$package" >/dev/null 2>&1 || fail "$package is still installed after the purge"
done
# Byte code compiled on installation (or by the imports above) goes too.
leftovers=$(find /usr/lib/python3/dist-packages -name 'daykit[.-]*' 2>/dev/null)
[ -z "$leftovers" ] || fail "left after the purge: $leftovers"

# A fresh copy of the tree, as README's first command leaves it: the demo
# builds what README's later sections use, its examples print what it shows,
# and `cmake --install` finds everything it installs built.
clone=$work/clone
mkdir "$clone"
tar -C "$source_tree" --exclude=./build --exclude=./.git -cf - . | tar -C "$clone" -xf -
(cd "$clone" && env -u DISPLAY -u WAYLAND_DISPLAY JOBS="${JOBS:-6}" bash tools/demo.sh) \
  >"$out/fresh-demo.log" 2>&1 || { tail -n 40 "$out/fresh-demo.log"; fail "tools/demo.sh on a fresh copy"; }
/usr/bin/python3 "$clone/tests/readme/readme_examples.py" "$clone/README.md" "$clone/build/release" \
  >"$out/fresh-readme.log" 2>&1 || { cat "$out/fresh-readme.log"; fail "README's examples after the demo"; }
cmake --install "$clone/build/release" --prefix "$work/fresh-prefix" >"$out/fresh-install.log" 2>&1 ||
  { tail -n 20 "$out/fresh-install.log"; fail "cmake --install after the demo"; }
echo "fresh copy: the demo, $(tail -n 1 "$out/fresh-readme.log"), cmake --install OK"
echo "packages built, lintian clean, fields and docs checked, installed: demo, consumers, smoke tests, Python module, 32-bit runtime without popups OK"
