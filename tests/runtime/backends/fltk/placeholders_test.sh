#!/usr/bin/env bash
# A host started with descriptor 0, 1 or 2 closed: while its popup is open,
# its own open() gets what it got before the popup, and a child it forks has
# as many of 0-2 open as before. The library fills a closed one with a
# placeholder only while the display's connection is set up, never for the
# popup's whole life.
#   placeholders_test.sh EDITION
source "$(dirname "$0")/gui_lib.sh"

edition=${1:-32}
if [ "$edition" = 16 ]; then LIB=$LIB16; else LIB=$LIB32; fi
start_xvfb_or_fail
for fd in 0 1 2; do
  timeout 60 "$HOST" "$LIB" "$edition" "during:$fd" "fd:$fd" \
    >"$WORK/out" 2>"$WORK/err" </dev/null || fail "fd $fd: host exited with $? $(cat "$WORK/err")"
  [ ! -s "$WORK/err" ] || fail "fd $fd: standard error: $(cat "$WORK/err")"
  read -r what before during child_before child_during <"$WORK/out"
  [ "$what" = during ] && [ "$during" = "$before" ] && [ "$child_during" = "$child_before" ] ||
    fail "fd $fd: open() gave $before before the popup, $during while it was open; a child had $child_before of 0-2 open before, $child_during while"
  [ "$(sed 1d "$WORK/out")" = "$(printf 'cal 70133\nfd %s closed' "$fd")" ] ||
    fail "fd $fd: output [$(cat "$WORK/out")]"
done
echo "PASS: placeholders $edition"
