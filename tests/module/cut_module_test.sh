#!/usr/bin/env bash
# A popup module cut short, as a partial copy or a full disk leaves it: a
# library beside it gives every popup its defined result, and daykit's
# calendar exits 4 saying the module could not be loaded, where loading such
# a file used to end the process with SIGBUS. With and without a display's
# name: the module is loaded before any display is looked for.
#   cut_module_test.sh HEADLESS_HOST DAYKIT LIBRARY MODULE EDITION
# shellcheck source=tests/support/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/harness.sh"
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
for kept in 16 100 $((size - 1)) $((size - 1024)) $((size - 4096)) $((size - 65536)) \
  $((size * 3 / 4)) $((size / 2)); do
  head -c "$kept" "$module" >"$work/lib/daykit/libdaykit-fltk.so.1"
  for display in unset :0; do
    what="$kept of $size bytes, DISPLAY $display"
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
    grep "the popup module could not be loaded (.*libdaykit-fltk.so.1 is cut short" "$work/err" \
      >/dev/null || fail "$what: daykit said: $(cat "$work/err")"
  done
done
echo "PASS: cut modules, edition $edition"
