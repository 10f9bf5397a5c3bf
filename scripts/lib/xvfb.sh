# A private Xvfb for a test or script: sourced, it defines start_xvfb and
# stop_xvfb. start_xvfb [DEPTH [ARGUMENT...]] starts a server (24 bits deep
# unless told, with any further arguments for Xvfb) on a free display, exports
# DISPLAY and sets XVFB_PID; it returns non-zero when no server started.
# XVFB_SIZE (1024x768 unless set) is the screen's size.
#
# Servers started at the same moment by parallel tests must never share a
# display: a test that took another's server would lose it when that test
# stops it. So each server gets an explicit number, and it is taken only once
# the display's lock file names that server's own pid.
#
# -noreset: by default the server resets when its last client leaves, and a
# client connecting during the reset is refused ("Can't open display"). The
# tests connect and disconnect all the time (xdpyinfo, xdotool, the popups),
# and on a loaded machine the reset lasts long enough to be hit.
#
# The bounds are generous, as a loaded machine may take seconds to start a
# server; the polls end as soon as it answers.

XVFB_PID=""

# With XVFB_OWN_SESSION set the server runs in a session of its own: a test
# that stops it (kill -STOP) must keep it stopped, and a stopped process in
# the test's own process group is continued by the kernel (SIGHUP, SIGCONT)
# whenever that group is left orphaned, as it is under a runner started
# without a terminal.
start_xvfb() {
  local number depth=${1:-24}
  shift || true
  for _ in $(seq 20); do
    number=$((200 + RANDOM % 5000))
    [ -e "/tmp/.X$number-lock" ] && continue
    ${XVFB_OWN_SESSION:+setsid} Xvfb ":$number" -screen 0 "${XVFB_SIZE:-1024x768}x$depth" \
      -nolisten tcp -noreset "$@" >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 400); do
      [ -e "/tmp/.X11-unix/X$number" ] && break
      kill -0 "$XVFB_PID" 2>/dev/null || break
      sleep 0.05
    done
    if [ "$(tr -d ' \n' <"/tmp/.X$number-lock" 2>/dev/null)" = "$XVFB_PID" ] &&
      DISPLAY=":$number" timeout 20 xdpyinfo >/dev/null 2>&1; then
      export DISPLAY=":$number"
      return 0
    fi
    stop_xvfb
  done
  return 1
}

stop_xvfb() {
  [ -n "$XVFB_PID" ] || return 0
  kill "$XVFB_PID" 2>/dev/null || true
  wait "$XVFB_PID" 2>/dev/null || true
  XVFB_PID=""
}
