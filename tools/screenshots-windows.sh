#!/usr/bin/env bash
# Regenerates docs/cmdlens-windows.png, the README's picture of the Windows
# build, with cmdlens.exe's own --screenshot under wine (the default look,
# after a scan of tools/example-history.sh's history started at launch).
# Usage: tools/screenshots-windows.sh [path/to/cmdlens.exe]
#        (default: $CMDLENS_WIN_EXE, else build/windows/cmdlens.exe)
# Uses the caller's wine set-up when WINEPREFIX is set; otherwise a prefix
# of its own beside the program (so no one else's wineserver is stopped),
# a warm wineserver and an Xvfb, stopped again after.
set -euo pipefail
cd "$(dirname "$0")/.."
exe=${1:-${CMDLENS_WIN_EXE:-build/windows/cmdlens.exe}}
if [ ! -f "$exe" ]; then
  echo "screenshots-windows: $exe not built (cmake --preset windows && cmake --build build/windows)" >&2
  exit 1
fi
mkdir -p docs
. tools/wine-env.sh
if [ -z "${WINEPREFIX:-}" ]; then
  unset VX_XVFB_PID
  wine_env_start "$(dirname "$exe")/screenshots"
  trap wine_env_stop EXIT
fi

unset VENTRIX_THEME VENTRIX_RENDER_MODE VENTRIX_ROUNDED VENTRIX_NO_CACHE VENTRIX_SCALE
home=$(mktemp -d)
bash tools/example-history.sh >"$home/history.txt"
# The picture is written by the program itself from its window's backing.
# The history is scanned by a relative name from inside its folder, so the
# report's header names no temporary folder.
top=$PWD
exe_abs=$(cd "$(dirname "$exe")" && pwd)/$(basename "$exe")
(cd "$home" && HOME=$home TZ=UTC CMDLENS_SCAN_AT_START=history.txt \
  wine "$exe_abs" --quiet --screenshot "$top/docs/cmdlens-windows.png" >/dev/null </dev/null)
rm -rf "$home"
if command -v pngcheck >/dev/null; then
  pngcheck -q docs/cmdlens-windows.png
fi
echo "wrote docs/cmdlens-windows.png"
