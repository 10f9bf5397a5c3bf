#!/usr/bin/env bash
# A popup module cut short, as a partial copy or a full disk leaves it, one
# whose dynamic section a damaged header places outside its segments, and a
# FIFO where the module goes: a library beside it gives every popup its
# defined result, and daykit's calendar exits 4 saying the module could not
# be loaded, where loading such a file used to end the process with SIGBUS
# or SIGSEGV, or wait for ever. With and without a display's name: the
# module is loaded before any display is looked for.
#   cut_module_test.sh HEADLESS_HOST DAYKIT LIBRARY MODULE EDITION
# shellcheck source=tests/support/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../../support/harness.sh"
host=$1
daykit=$2
library=$(readlink -f "$3")
module=$4
edition=$5

env -u DISPLAY "$host" "$library" "$edition" >"$work/expected" 2>&1 ||
  fail "host beside the whole module: status $?: $(head -5 "$work/expected")"
mkdir -p "$work/lib/daykit"
cp "$library" "$work/lib/libdaykit$edition.so.1"
size=$(stat -c %s "$module")
# Bytes kept: inside the ELF header, inside the program headers, then cuts
# from the end (the section headers, then the segments' bytes) to half.
rows=()
for kept in 16 100 $((size - 1)) $((size - 1024)) $((size - 4096)) $((size - 65536)) \
  $((size * 3 / 4)) $((size / 2)); do
  rows+=("cut:$kept")
done
rows+=(dynamic fifo)
placed=$work/lib/daykit/libdaykit-fltk.so.1
for row in "${rows[@]}"; do
  rm -f "$placed"
  case $row in
  cut:*)
    kept=${row#cut:}
    head -c "$kept" "$module" >"$placed"
    said="$kept of $size bytes"
    expected="is cut short"
    ;;
  dynamic)
    # The dynamic section's address in its program header moved 1 GB on.
    python3 - "$module" "$placed" <<'EOF_PATCH'
import struct, sys
data = bytearray(open(sys.argv[1], "rb").read())
phoff, = struct.unpack_from("<Q", data, 0x20)
phentsize, phnum = struct.unpack_from("<HH", data, 0x36)
for i in range(phnum):
    at = phoff + i * phentsize
    if struct.unpack_from("<I", data, at)[0] == 2:  # PT_DYNAMIC
        vaddr, = struct.unpack_from("<Q", data, at + 16)
        struct.pack_into("<Q", data, at + 16, vaddr + 0x40000000)
open(sys.argv[2], "wb").write(data)
EOF_PATCH
    said="dynamic section moved"
    expected="is damaged (its dynamic section lies outside its loaded segments)"
    ;;
  fifo)
    mkfifo "$placed"
    said="a FIFO"
    expected="is not a regular file"
    ;;
  esac
  for display in unset :0; do
    what="$said, DISPLAY $display"
    run=(env -u DISPLAY)
    [ "$display" = unset ] || run=(env DISPLAY="$display")
    status=0
    "${run[@]}" timeout 60 "$host" "$work/lib/libdaykit$edition.so.1" "$edition" \
      >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 0 ] || fail "$what: host status $status: $(head -5 "$work/err")"
    [ ! -s "$work/err" ] || fail "$what: host's standard error: $(head -5 "$work/err")"
    cmp -s "$work/out" "$work/expected" || fail "$what: host's answers differ"
    status=0
    "${run[@]}" timeout 60 "$daykit" --library "$work/lib/libdaykit$edition.so.1" \
      --edition "$edition" calendar --date 2024-01-05 \
      >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 4 ] || fail "$what: daykit status $status: $(cat "$work/err")"
    [ "$(cat "$work/out")" = 2024-01-05 ] || fail "$what: daykit printed [$(cat "$work/out")]"
    grep -F "the popup module could not be loaded ($placed $expected" "$work/err" \
      >/dev/null || fail "$what: daykit said: $(cat "$work/err")"
  done
done
echo "PASS: cut and damaged modules, edition $edition"
