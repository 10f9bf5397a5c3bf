# A private Wine prefix for a script: sourced, it defines start_wine and
# stop_wine. start_wine FOLDER makes a prefix in FOLDER/wine, exports
# WINEPREFIX with the quiet settings every run takes (no debug channels, no
# .NET or browser engine to install), starts the prefix's server and boots
# it; stop_wine ends that server (only one start_wine started: a WINEPREFIX
# the caller came with is left alone). The caller removes FOLDER.
#
# The server is started persistent (-p) before the boot, so that it and the
# services the boot starts keep running until stop_wine: a program run under
# Wine later then starts nothing that would outlive it (and hold its output
# open). Start the display first: the boot and the programs take DISPLAY.

WINE_OWN_PREFIX=""

start_wine() {
  export WINEPREFIX="$1/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  mkdir -p "$WINEPREFIX"
  WINE_OWN_PREFIX=$WINEPREFIX
  wineserver -p </dev/null >/dev/null 2>&1
  timeout 180 wineboot -i </dev/null >/dev/null 2>&1
}

stop_wine() {
  [ -n "$WINE_OWN_PREFIX" ] || return 0
  WINEPREFIX="$WINE_OWN_PREFIX" timeout 30 wineserver -k >/dev/null 2>&1 || true
  WINE_OWN_PREFIX=""
}
