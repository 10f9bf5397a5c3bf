#!/usr/bin/env bash
# Runs a command on a private Xvfb of its own.   on_xvfb.sh COMMAND [ARG...]
source "$(dirname "${BASH_SOURCE[0]}")/../../../../scripts/lib/xvfb.sh"
command -v Xvfb >/dev/null || { echo "SKIPPED: Xvfb is not installed"; exit 77; }
start_xvfb || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
status=0
"$@" || status=$?
stop_xvfb
exit "$status"
