#!/usr/bin/env bash
# `cmake --install` of a Windows build: the DLLs and daykit.exe carry no debug
# sections, their symbols are in bin/.debug/, and the stripped program still
# loads a stripped DLL and reads its version resource.
# Usage: installed_binaries.sh CMAKE BUILD_DIR OBJDUMP WINE
set -euo pipefail

CMAKE=$1
BUILD=$2
OBJDUMP=$3
WINE=$4
PREFIX=$(mktemp -d)
trap 'rm -rf "$PREFIX"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

"$CMAKE" --install "$BUILD" --prefix "$PREFIX" >/dev/null
for name in daykit32.dll daykit16.dll daykit.exe; do
  binary="$PREFIX/bin/$name"
  [ -f "$binary" ] || fail "$name is not installed"
  sections=$("$OBJDUMP" -h "$binary" | awk '$2 ~ /^\.debug/ {print $2}')
  [ -z "$sections" ] || fail "$name keeps $(echo $sections)"
  "$OBJDUMP" -h "$PREFIX/bin/.debug/$name.debug" | grep -q ' \.debug_info ' ||
    fail "no symbols for $name in bin/.debug"
  echo "$name: $(stat -c %s "$binary") bytes, symbols $(stat -c %s "$PREFIX/bin/.debug/$name.debug") bytes"
done
out=$(cd "$PREFIX/bin" && timeout 60 "$WINE" ./daykit.exe --edition 16 --version | tr -d '\r')
[[ "$out" == *"daykit16.dll 1."* ]] || fail "installed daykit.exe --version: [$out]"
echo "installed binaries: ok"
