# Sourced by the test scripts: a private wine prefix inside the build tree,
# one persistent warm wineserver, and an Xvfb for wine's windows.
#   wine_env_start BUILD_DIR   then run wine programs   wine_env_stop
# Without the warm persistent server wine's background services inherit the
# test runner's pipes and CTest waits for ever.
#
# Every wine process starts with address randomisation off. Debian's wine has
# no preloader to reserve the fixed addresses Windows programs expect before
# the randomised Linux mappings land; now and then one lands on the shared
# user data page and that start fails at once ("failed to map the shared user
# data: c0000018", status 1, no output under WINEDEBUG=-all). A `wine` first
# on PATH does this for every caller: CTest's emulator, the tests that start
# wine themselves and the scripts.

wine_env_start() {
  local build="$1"
  mkdir -p "$build"
  export WINEPREFIX="$(cd "$build" && pwd)/wineprefix"
  export WINEDEBUG=-all
  if [ -z "${VX_WINE_REAL:-}" ]; then
    VX_WINE_REAL=$(command -v wine)
    export VX_WINE_REAL
    mkdir -p "$build/wine-bin"
    printf '#!/bin/sh\nexec setarch "$(uname -m)" -R "%s" "$@"\n' "$VX_WINE_REAL" >"$build/wine-bin/wine"
    chmod +x "$build/wine-bin/wine"
    export PATH="$(cd "$build/wine-bin" && pwd):$PATH"
  fi
  # No debugger pops up on a crash: the test just fails.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d;winemenubuilder.exe=d"
  WINESERVER_BIN=$(command -v wineserver || command -v wineserver-stable || echo /usr/lib/wine/wineserver64)
  export WINESERVER="$WINESERVER_BIN"
  if [ -z "${VX_XVFB_PID:-}" ]; then
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo" </dev/null >/dev/null 2>&1 &
    VX_XVFB_PID=$!
    local num
    read -r -t 30 num <"$fifo" || true
    rm -f "$fifo"
    export DISPLAY=":$num"
    export VX_XVFB_PID
  fi
  # A new prefix is made by wineboot, whose work goes on after the first
  # program has started: a test started then may find a DLL missing
  # (c0000135). Make it on a server of its own and wait for that server to
  # end, which it does once every process of the set-up has.
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wine wineboot --init </dev/null >/dev/null 2>&1 || true
    "$WINESERVER_BIN" -w </dev/null >/dev/null 2>&1 || true
  fi
  "$WINESERVER_BIN" -p </dev/null >/dev/null 2>&1 || true
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}

wine_env_stop() {
  [ -n "${WINESERVER:-}" ] && "$WINESERVER" -k </dev/null >/dev/null 2>&1 || true
  if [ -n "${VX_XVFB_PID:-}" ]; then
    kill "$VX_XVFB_PID" 2>/dev/null || true
    wait "$VX_XVFB_PID" 2>/dev/null || true
    unset VX_XVFB_PID
  fi
}
