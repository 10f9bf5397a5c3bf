#!/usr/bin/env bash
# The Windows kit as a developer gets it: `cmake --install` lays out bin/,
# include/ and lib/; hosts that include only daykit.h are linked against each
# edition's import library from there, with mingw-w64 (libdaykitE.dll.a) and
# for MSVC's ABI with clang and lld-link (daykitE.lib, no C run-time and no
# Windows SDK: the few kernel32 imports come from an import library made
# here), and the same hosts again from a CMake project of the developer's own
# that finds the kit with find_package(DayKit COMPONENTS business), in both
# ABIs. Each host imports the fourteen names of its edition and, run under
# Wine from bin/, finds every import bound to its ordinal's entry point.
# The kit's examples/ builds as a CMake project against the kit, and its C
# host loads the DLL beside it, never one planted in the current folder; the
# C# example's configuration maps its names to the kit's DLLs. Then `cpack -G
# ZIP` makes daykit-<version>-<win64|win32>.zip holding the same tree under
# one top folder, all but the debug files, which
# daykit-<version>-<platform>-debug.zip holds under the same folder.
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
  lib/daykit32.lib lib/daykit16.lib lib/libdaykit32.dll.a lib/libdaykit16.dll.a README.md LICENSE \
  lib/cmake/DayKit/DayKitConfig.cmake lib/cmake/DayKit/DayKitConfigVersion.cmake \
  examples/CMakeLists.txt; do
  [ -f "$KIT/$file" ] || fail "the kit has no $file"
done
if [ -f "$BUILD/lib/daykit-business.dll" ]; then
  for file in include/daykit_business.h bin/daykit-business.dll lib/daykit-business.lib \
    lib/libdaykit-business.dll.a lib/cmake/DayKitBusiness/DayKitBusinessConfig.cmake; do
    [ -f "$KIT/$file" ] || fail "the kit has no $file"
  done
fi

case "$("$OBJDUMP" -f "$KIT/bin/daykit32.dll")" in
  *x86-64*) machine=x64 platform=win64 triple=x86_64 ;;
  *) machine=x86 platform=win32 triple=i686 ;;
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
    dlltool_machine=i386:x86-64 sizes=("" "" "" "" "")
  else
    dlltool_machine=i386 sizes=(@4 @8 @4 @20 @4)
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

# The same hosts from kit_consumer/, a CMake project that finds the kit:
# consumer NAME IMPORT_LIBRARY CMAKE_ARGUMENT..., IMPORT_LIBRARY the file of
# lib/ that its ABI's linker must be given for daykit32.
consumer() {
  local name=$1 import_library=$2 row host rest
  shift 2
  { "$CMAKE" -S "$SOURCE/tests/windows_dlls/kit_consumer" -B "$work/$name" \
    -DCMAKE_BUILD_TYPE=Release -DDAYKIT_SOURCE="$SOURCE" "$@" &&
    "$CMAKE" --build "$work/$name"; } >"$work/$name.log" 2>&1 ||
    fail "the CMake project ($name): $(tail -n 30 "$work/$name.log")"
  grep -rqF "$KIT/lib/$import_library" "$work/$name/CMakeFiles/edition32.dir" ||
    fail "the CMake project ($name) does not link $import_library"
  for row in "${rows[@]}"; do
    IFS='|' read -r host rest <<<"$row"
    cp "$work/$name/$host.exe" "$KIT/bin/${name}_$host.exe"
    hosts+=("${name}_$host|$row")
  done
}
# mingw-w64's toolchain file looks for packages under its own root only: the
# package is named by its folder there.
consumer cmake_mingw libdaykit32.dll.a \
  -DCMAKE_TOOLCHAIN_FILE="$SOURCE/cmake/toolchains/mingw-$triple.cmake" \
  -DDayKit_DIR="$KIT/lib/cmake/DayKit"
if [ -f "$work/kernel32.lib" ]; then
  consumer cmake_msvc daykit32.lib \
    -DCMAKE_TOOLCHAIN_FILE="$SOURCE/tests/windows_dlls/kit_consumer/clang_msvc.cmake" \
    -DKIT_ARCH=$triple -DCMAKE_PREFIX_PATH="$KIT" \
    -DHOST_START="$SOURCE/tests/windows_dlls/no_crt_entry.c" -DHOST_LIBRARIES="$work/kernel32.lib"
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

for host_row in "${hosts[@]}"; do rm -f "$KIT/bin/${host_row%%|*}.exe"; done

# The kit's examples/, built against the kit as its CMakeLists.txt says (the
# DLLs copied beside the hosts), from a copy of the folder as a developer
# would take it.
cp -r "$KIT/examples" "$work/examples"
{ "$CMAKE" -S "$work/examples" -B "$work/examples-build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$SOURCE/cmake/toolchains/mingw-$triple.cmake" \
  -DDayKit_DIR="$KIT/lib/cmake/DayKit" && "$CMAKE" --build "$work/examples-build"; } \
  >"$work/examples.log" 2>&1 || fail "the kit's examples: $(tail -n 30 "$work/examples.log")"
examples=$work/examples-build
# Runs a host in the folder $IN; sets OUT, ERR (carriage returns dropped) and STATUS.
run_in() {
  STATUS=0
  (cd "$IN" && timeout 60 env ${WINE_PATH:+WINEPATH="$WINE_PATH"} "$WINE" "$@" >"$work/out" \
    2>"$work/err") || STATUS=$?
  OUT=$(tr -d '\r' <"$work/out")
  ERR=$(tr -d '\r' <"$work/err")
}
# A daykit32.dll planted in the current folder, which the real one is on PATH after.
mkdir "$work/planted" "$work/alone"
"$CC" -shared -O2 -Wall -Wextra -Werror "$SOURCE/tests/windows_dlls/planted_dll.c" \
  -o "$work/planted/daykit32.dll"
for edition in 32 16; do
  IN=$work/planted run_in "$examples/example_c.exe" $edition
  c=$OUT
  [ "$STATUS" -eq 0 ] && [[ "$c" == *"cadate: [5-Jan-2024 ]"* ]] ||
    fail "example_c $edition: status $STATUS [$c] [$ERR]"
  IN=$work/planted run_in "$examples/example_cpp$edition.exe"
  [ "$STATUS" -eq 0 ] && [ "$OUT" = "$c" ] || fail "example_cpp$edition differs from example_c: [$OUT] [$c]"
done
# Alone in its folder, the C host finds no DLL: not the planted one in the
# current folder, nor the one on PATH.
cp "$examples/example_c.exe" "$work/alone/"
IN=$work/planted WINE_PATH="Z:${KIT//\//\\}\\bin" run_in "$work/alone/example_c.exe"
[ "$STATUS" -eq 1 ] && [[ "$OUT" != *planted* ]] && [ "$ERR" = "host: cannot load and bind daykit32.dll" ] ||
  fail "example_c beside no DLL, one planted in the current folder: status $STATUS [$OUT] [$ERR]"
echo "examples: built against the kit; the C host loads the DLL beside it, never a planted one"

# Every library the C# example imports is mapped, for Windows, to a DLL of the kit.
config=$KIT/examples/csharp/Host.exe.config
for library in $(sed -n 's/.*const string Library = "\([^"]*\)".*/\1/p' "$KIT/examples/csharp/Host.cs"); do
  mapped=$(sed -n "s|.*<dllmap dll=\"$library\" target=\"\([^\"]*\)\" os=\"windows\"/>.*|\1|p" "$config")
  [ -n "$mapped" ] && [ -f "$KIT/bin/$mapped" ] || fail "Host.exe.config maps $library to [$mapped] on Windows"
done

# The ZIPs: the installed tree under daykit-<version>-<platform>/, the debug
# files in a ZIP of their own.
(cd "$BUILD" && "$CPACK" -G ZIP -B "$work/pack" >/dev/null)
zip="$work/pack/daykit-$VERSION-$platform.zip"
debug_zip="$work/pack/daykit-$VERSION-$platform-debug.zip"
[ -f "$zip" ] && [ -f "$debug_zip" ] || fail "cpack made $(ls "$work/pack")"
list() { python3 -c 'import sys, zipfile; print("\n".join(sorted(n for n in zipfile.ZipFile(sys.argv[1]).namelist() if not n.endswith("/"))))' "$1"; }
installed=$(cd "$KIT" && find . -type f | sed "s|^\./|daykit-$VERSION-$platform/|" | sort)
debug=$(grep '/bin/\.debug/' <<<"$installed")
[ "$(wc -l <<<"$debug")" -ge 3 ] || fail "the installed tree has the debug files [$debug]"
[ "$(list "$zip")" = "$(grep -v '/bin/\.debug/' <<<"$installed")" ] ||
  fail "the ZIP differs from the installed tree without its debug files: $(diff <(echo "$installed") <(list "$zip"))"
[ "$(list "$debug_zip")" = "$debug" ] || fail "the debug ZIP holds $(list "$debug_zip")"
echo "$(basename "$zip"): $(stat -c %s "$zip") bytes, $(list "$zip" | wc -l) files;" \
  "$(basename "$debug_zip"): $(stat -c %s "$debug_zip") bytes"
echo "windows kit: ok"
