#!/usr/bin/env bash
# daykit.exe under Wine: where it looks for the DLLs, the business one too
# (never the current folder), how a DLL that cannot load or is the other
# edition is reported, a reader that goes away, the version resources, help in the platform's file names, --date-format giving
# the same text as on Linux; then what `cmake --install` ships: binaries
# without debug sections, their symbols in bin/.debug/, the stripped program
# still working.
# Usage: daykit_program.sh WINE BUILD_DIR CMAKE OBJDUMP
# shellcheck source=tests/support/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/harness.sh"

WINE=$1
BUILD=$2
CMAKE=$3
OBJDUMP=$4
DAYKIT=$BUILD/lib/daykit.exe
DLL32=$BUILD/lib/daykit32.dll

# Runs daykit.exe (or the program given as $EXE) in the folder $IN; sets
# OUT, ERR (carriage returns dropped) and STATUS.
run() {
  STATUS=0
  (cd "${IN:-.}" && timeout 60 "$WINE" "${EXE:-$DAYKIT}" "$@" >"$work/out" 2>"$work/err") ||
    STATUS=$?
  OUT=$(tr -d '\r' <"$work/out")
  ERR=$(tr -d '\r' <"$work/err")
}

# A DLL planted in the current folder is not loaded; one named there with
# --library is.
mkdir -p "$work/bin" "$work/here"
cp "$DAYKIT" "$work/bin/daykit.exe"
cp "$DLL32" "$work/here/daykit32.dll"
EXE="$work/bin/daykit.exe" IN="$work/here" run cadate 2024-01-05
[ "$STATUS" -eq 3 ] || fail "planted DLL: status $STATUS, out [$OUT], err [$ERR]"
[[ "$ERR" == *"not found beside"* ]] || fail "planted DLL: err [$ERR]"
EXE="$work/bin/daykit.exe" IN="$work/here" run --library daykit32.dll cadate 2024-01-05
[ "$STATUS" -eq 0 ] && [ "$OUT" = "5-Jan-2024 " ] || fail "--library: status $STATUS, [$OUT] [$ERR]"

# The business DLL is looked for as the editions are: not in the current
# folder, but in ../lib from the program.
cp "$DLL32" "$work/bin/daykit32.dll"
cp "$BUILD/lib/daykit-business.dll" "$work/here/daykit-business.dll"
EXE="$work/bin/daykit.exe" IN="$work/here" run busday-count 2024-01-01 2024-02-01
[ "$STATUS" -eq 3 ] && [[ "$ERR" == *"cannot load daykit-business.dll: not found beside"* ]] ||
  fail "planted business DLL: status $STATUS, out [$OUT], err [$ERR]"
mkdir "$work/lib"
mv "$work/here/daykit-business.dll" "$work/lib/"
EXE="$work/bin/daykit.exe" IN="$work/here" run busday-count 2024-01-01 2024-02-01
[ "$STATUS" -eq 0 ] && [ "$OUT" = 23 ] || fail "business DLL in ../lib: status $STATUS, [$OUT] [$ERR]"
rm -r "$work/lib" "$work/bin/daykit32.dll"

# A truncated DLL: the system's message, with the file named in it.
head -c 4096 "$DLL32" >"$work/here/broken.dll"
IN="$work/here" run --library broken.dll cadate 2024-01-05
[ "$STATUS" -eq 3 ] || fail "broken DLL: status $STATUS"
[[ "$ERR" == "daykit: cannot load broken.dll: "*broken.dll* ]] || fail "broken DLL: err [$ERR]"
[[ "$ERR" != *%* ]] || fail "broken DLL: an unfilled insert in [$ERR]"
[ "$(printf '%s\n' "$ERR" | wc -l)" -eq 1 ] || fail "broken DLL: more than one line [$ERR]"

# The other edition's DLL: the message names the --edition that loads it.
IN="$BUILD/lib" run --library daykit16.dll dow 2024-01-05
[ "$STATUS" -eq 3 ] && [[ "$ERR" == *"daykit16.dll lacks the entry point ConvHours (ordinal 1): it is the CONVHOURS edition; add --edition 16" ]] ||
  fail "daykit16.dll as the default edition: status $STATUS [$ERR]"
IN="$BUILD/lib" run --edition 16 --library daykit32.dll dow 2024-01-05
[ "$STATUS" -eq 3 ] && [[ "$ERR" == *"daykit32.dll lacks the entry point CONVHOURS (ordinal 1): it is the ConvHours edition; use --edition 32, the default" ]] ||
  fail "daykit32.dll with --edition 16: status $STATUS [$ERR]"

# A reader that goes away (a pipe closed at its other end): status 5, and the
# message says what happened.
set +o pipefail
yes 2024-01-05 2>/dev/null | timeout 60 "$WINE" "$DAYKIT" dow - 2>"$work/err" | head -n 1 >"$work/out"
STATUS=${PIPESTATUS[1]}
set -o pipefail
ERR=$(tr -d '\r' <"$work/err")
[ "$STATUS" -eq 5 ] && [ "$ERR" = "daykit: cannot write the output: the reader has gone (broken pipe)" ] ||
  fail "a closed pipe: status $STATUS [$ERR]"

# The version resources: daykit.exe reads the DLL's; every binary has one.
run --version
version_line=$(printf '%s\n' "$OUT" | sed -n 2p)
[[ "$version_line" =~ ^daykit32\.dll\ [0-9]+\.[0-9]+\.[0-9]+\ \( ]] || fail "--version: [$OUT]"
for binary in "$DAYKIT" "$DLL32" "$BUILD/lib/daykit16.dll"; do
  strings -el "$binary" | grep -x FileVersion >/dev/null || fail "no version resource in $binary"
done

# Help names the DLLs, not the Linux libraries.
run --help
[[ "$OUT" == *"daykit32.dll"* && "$OUT" != *libdaykit* ]] || fail "--help names [$OUT]"

# --date-format: the same text as on Linux (the rows of host.Dates.DateFormatFieldsSpeltOut),
# and an unknown directive is a usage error.
format='%Y %C %y %G %g %m %B %b %h %d %e %j %A %a %u %w %U %W %V %F %D %-d|%_d|%^a|%^B|%06a'
run --date-format "$format" bdate 2021-01-01 0
[ "$OUT" = "2021 20 21 2020 20 01 January Jan Jan 01  1 001 Friday Fri 5 5 00 00 53 2021-01-01 01/01/21 1| 1|FRI|JANUARY|000Fri" ] ||
  fail "--date-format: status $STATUS [$OUT] [$ERR]"
run --date-format '%s' bdate 2024-07-08 0
[ "$STATUS" -eq 0 ] && [[ "$OUT" =~ ^[0-9]+$ ]] || fail "%s: status $STATUS [$OUT] [$ERR]"
run --date-format '%q' bdate 2024-07-08 0
[ "$STATUS" -eq 2 ] && [ -z "$OUT" ] || fail "%q: status $STATUS [$OUT] [$ERR]"

PREFIX=$work/installed
"$CMAKE" --install "$BUILD" --prefix "$PREFIX" >/dev/null
for name in daykit32.dll daykit16.dll daykit.exe; do
  binary="$PREFIX/bin/$name"
  [ -f "$binary" ] || fail "$name is not installed"
  sections=$("$OBJDUMP" -h "$binary" | awk '$2 ~ /^\.debug/ {print $2}')
  [ -z "$sections" ] || fail "installed $name keeps $(echo $sections)"
  "$OBJDUMP" -h "$PREFIX/bin/.debug/$name.debug" | grep ' \.debug_info ' >/dev/null ||
    fail "no symbols for $name in bin/.debug"
  echo "$name: $(stat -c %s "$binary") bytes, symbols $(stat -c %s "$PREFIX/bin/.debug/$name.debug") bytes"
done
EXE=./daykit.exe IN="$PREFIX/bin" run --edition 16 --version
[[ "$OUT" == *"daykit16.dll 1."* ]] || fail "installed daykit.exe --version: [$OUT] [$ERR]"
echo "daykit program: ok"
