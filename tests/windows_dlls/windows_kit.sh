#!/usr/bin/env bash
# The Windows kit as a developer gets it: `cmake --install` lays out bin/,
# include/ and lib/; hosts that include only daykit.h are linked against each
# edition's import library from there, with mingw-w64 (libdaykitE.dll.a) and
# for MSVC's ABI with clang and lld-link (daykitE.lib, no C run-time and no
# Windows SDK: the few kernel32 imports come from an import library made
# here). Each host imports the fourteen names of its edition and, run
# under Wine from bin/, finds every import bound to its ordinal's entry point.
# Then `cpack -G ZIP` makes daykit-<version>-<win64|win32>.zip holding the
# same tree under one top folder.
# Usage: windows_kit.sh WINE BUILD_DIR CMAKE CPACK OBJDUMP CC SOURCE_DIR VERSION
# shellcheck source=tests/support/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/harness.sh"

WINE=$1
BUILD=$2
CMAKE=$3
CPACK=$4
OBJDUMP=$5
CC=$6
SOURCE=$7
VERSION=$8

KIT=$work/kit
"$CMAKE" --install "$BUILD" --prefix "$KIT" >/dev/null
for file in include/daykit.h include/daykit.hpp bin/daykit32.dll bin/daykit16.dll bin/daykit.exe \
  lib/daykit32.lib lib/daykit16.lib lib/libdaykit32.dll.a lib/libdaykit16.dll.a README.md LICENSE; do
  [ -f "$KIT/$file" ] || fail "the kit has no $file"
done
if [ -f "$BUILD/lib/daykit-business.dll" ]; then
  for file in include/daykit_business.h bin/daykit-business.dll lib/daykit-business.lib \
    lib/libdaykit-business.dll.a; do
    [ -f "$KIT/$file" ] || fail "the kit has no $file"
  done
fi

case "$("$OBJDUMP" -f "$KIT/bin/daykit32.dll")" in
  *x86-64*) machine=x64 platform=win64 ;;
  *) machine=x86 platform=win32 ;;
esac
llvm_tool() {
  local name
  for name in "$1" "$1-14" "$1-15" "$1-16"; do
    command -v "$name" >/dev/null && { echo "$name"; return; }
  done
}

# The hosts: name|source|import library|its DLL|a define|the names it imports.
edition_names="ConvHours DOW RDATE MOY CADATE SinceBOY DaysEoy QuarterYear DaysBetween WorkDays BDate CCalendar Calculator RoundOff"
rows=("edition32|import_library_host.c|daykit32|daykit32.dll||$edition_names"
  "edition16|import_library_host.c|daykit16|daykit16.dll|-DDAYKIT_EDITION_16|${edition_names^^}")
if [ -f "$KIT/bin/daykit-business.dll" ]; then
  business_names="daykit_busday_calendar_new daykit_busday_calendar_free daykit_is_busday"
  business_names+=" daykit_busday_count daykit_busday_offset daykit_busday_parse_weekmask"
  business_names+=" daykit_busday_parse_roll daykit_busday_message"
  rows+=("business|business_import_host.c|daykit-business|daykit-business.dll||$business_names")
fi

hosts=()
for row in "${rows[@]}"; do
  IFS='|' read -r name source library dll define names <<<"$row"
  "$CC" -Wall -Wextra -Wpedantic -Werror -O2 $define -I "$KIT/include" -I "$SOURCE" \
    "$SOURCE/tests/windows_dlls/$source" -L "$KIT/lib" -l$library -o "$KIT/bin/mingw_$name.exe"
  hosts+=("mingw_$name|$row")
done

clang=$(command -v clang || true)
lld_link=$(llvm_tool lld-link)
dlltool=$(llvm_tool llvm-dlltool)
if [ -n "$clang" ] && [ -n "$lld_link" ] && [ -n "$dlltool" ]; then
  # kernel32's imports, with the argument bytes that 32-bit x86 names carry.
  if [ "$machine" = x64 ]; then
    triple=x86_64 dlltool_machine=i386:x86-64 sizes=("" "" "" "" "")
  else
    triple=i686 dlltool_machine=i386 sizes=(@4 @8 @4 @20 @4)
  fi
  kernel32=(GetModuleHandleA GetProcAddress GetStdHandle WriteFile ExitProcess)
  { printf 'LIBRARY kernel32.dll\nEXPORTS\n'
    for i in "${!kernel32[@]}"; do echo "${kernel32[$i]}${sizes[$i]}"; done; } >"$work/kernel32.def"
  "$dlltool" -m $dlltool_machine -k -d "$work/kernel32.def" -l "$work/kernel32.lib"
  # daykit.h's <string.h> and <stdint.h>: mingw-w64's declarations serve, no
  # library of theirs is linked.
  target=(--target=$triple-pc-windows-msvc -O2 -Wall -Wextra -Wpedantic -Werror)
  "$clang" "${target[@]}" -c "$SOURCE/tests/windows_dlls/no_crt_entry.c" -o "$work/entry.obj"
  for row in "${rows[@]}"; do
    IFS='|' read -r name source library dll define names <<<"$row"
    "$clang" "${target[@]}" $define -isystem /usr/$triple-w64-mingw32/include \
      -I "$KIT/include" -I "$SOURCE" -c "$SOURCE/tests/windows_dlls/$source" -o "$work/$name.obj"
    "$lld_link" /nologo /nodefaultlib /entry:HostStart /subsystem:console \
      "/out:$KIT/bin/msvc_$name.exe" "$work/$name.obj" "$work/entry.obj" \
      "$KIT/lib/$library.lib" "$work/kernel32.lib"
    hosts+=("msvc_$name|$row")
  done
else
  echo "no MSVC-style hosts: clang, lld-link and llvm-dlltool link them"
fi

for host_row in "${hosts[@]}"; do
  IFS='|' read -r host name source library dll define names <<<"$host_row"
  # The names the program imports from the DLL, all of them and no other.
  imported=$("$OBJDUMP" -p "$KIT/bin/$host.exe" |
    awk -v dll="$dll" '
      /DLL Name:/ { on = ($3 == dll) }
      on && NF == 3 && $1 ~ /^[0-9a-f]+$/ && $2 ~ /^[0-9]+$/ { print $3 }' | sort | tr '\n' ' ')
  expected=$(echo $names | tr ' ' '\n' | sort | tr '\n' ' ')
  [ "$imported" = "$expected" ] || fail "$host imports [$imported] from $dll"
  status=0
  out=$(cd "$KIT/bin" && timeout 60 "$WINE" "./$host.exe" 2>&1 | tr -d '\r') || status=$?
  [ "$status" -eq 0 ] && [[ "$out" == "$(echo $names | wc -w) imports bound from $dll, "* ]] ||
    fail "$host: status $status [$out]"
  echo "$host: $out"
done

# The ZIP: the installed tree under daykit-<version>-<platform>/.
for host_row in "${hosts[@]}"; do rm -f "$KIT/bin/${host_row%%|*}.exe"; done
(cd "$BUILD" && "$CPACK" -G ZIP -B "$work/pack" >/dev/null)
zip="$work/pack/daykit-$VERSION-$platform.zip"
[ -f "$zip" ] || fail "cpack made $(ls "$work/pack")"
listed=$(python3 -c 'import sys, zipfile; print("\n".join(sorted(n for n in zipfile.ZipFile(sys.argv[1]).namelist() if not n.endswith("/"))))' "$zip")
installed=$(cd "$KIT" && find . -type f | sed "s|^\./|daykit-$VERSION-$platform/|" | sort)
[ "$listed" = "$installed" ] || fail "the ZIP differs from the installed tree: $(diff <(echo "$installed") <(echo "$listed"))"
echo "$(basename "$zip"): $(stat -c %s "$zip") bytes, $(echo "$listed" | wc -l) files"
echo "windows kit: ok"
