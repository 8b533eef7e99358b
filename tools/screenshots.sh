#!/usr/bin/env bash
# Regenerates the README pictures with the program's own --screenshot:
# docs/cmdlens.png (the launch screen, default look), docs/cmdlens-nord.png
# (--theme nord after a scan: the chart panel), docs/cmdlens-fullscreen.png
# (--fullscreen after a scan: the hours and the year), docs/cmdlens-minimum.png
# (the smallest window after a scan), docs/cmdlens-scale2.png (--scale 2
# after a scan, as large as the 1280x1024 screen allows), docs/cmdlens-chooser.png
# (the Open... chooser) and docs/cmdlens-drop.png (after a history file was
# dropped on it). The scans read tools/example-history.sh's
# made-up history, started at launch by CMDLENS_SCAN_AT_START.
# Usage: tools/screenshots.sh [path/to/cmdlens]   (default: build/linux/cmdlens)
# Runs on a private Xvfb so the pictures do not depend on the desktop.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/linux/cmdlens}
if [ ! -x "$bin" ]; then
  echo "screenshots: $bin not built (cmake --preset linux && cmake --build build/linux)" >&2
  exit 1
fi
mkdir -p docs

# -displayfd lets the server choose a free display and write its number.
fifo=$(mktemp -u /tmp/cmdlens-shots-XXXXXX)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
home=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$fifo"; rm -rf "$home"' EXIT
read -r -t 30 num <"$fifo"
export DISPLAY=":$num"

# A fixed environment: no theme from the caller, the default render mode,
# hours in UTC, and a bash user (the file field's placeholder names the
# default history, which follows $SHELL when there is no bash history).
unset VENTRIX_THEME VENTRIX_RENDER_MODE VENTRIX_ROUNDED VENTRIX_NO_CACHE VENTRIX_SCALE CMDLENS_SCAN_AT_START
unset HISTFILE XDG_DATA_HOME
export TZ=UTC SHELL=/bin/bash
bash tools/example-history.sh >"$home/.bash_history"
HOME=$(mktemp -d) "$bin" --quiet --screenshot docs/cmdlens.png >/dev/null
# Scanned from inside the home folder by a relative name, so that the
# report's header names no temporary folder.
top=$PWD
bin_abs=$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")
(cd "$home" && HOME=$home CMDLENS_SCAN_AT_START=.bash_history \
  "$bin_abs" --quiet --theme nord --screenshot "$top/docs/cmdlens-nord.png" >/dev/null)
(cd "$home" && HOME=$home CMDLENS_SCAN_AT_START=.bash_history \
  "$bin_abs" --quiet --fullscreen --screenshot "$top/docs/cmdlens-fullscreen.png" >/dev/null)
(cd "$home" && HOME=$home CMDLENS_SCAN_AT_START=.bash_history \
  "$bin_abs" --quiet --geometry 640x504 --screenshot "$top/docs/cmdlens-minimum.png" >/dev/null)
(cd "$home" && HOME=$home CMDLENS_SCAN_AT_START=.bash_history \
  "$bin_abs" --quiet --scale 2 --screenshot "$top/docs/cmdlens-scale2.png" >/dev/null)
# The chooser (Ctrl+O) and the window after a file manager's drop: the
# keys and the drop come within the two seconds before the screenshot.
drop=${CMDLENS_XDND_DROP:-$(dirname "$bin")/tests/cmdlens_xdnd_drop}
shoot_driven() {  # PNG, then what to do to the window (its id is $1)
  local png=$1
  shift
  (cd "$home" && HOME=$home "$bin_abs" --quiet --screenshot "$top/$png" >/dev/null) &
  local pid=$!
  local w
  w=$(xdotool search --sync --onlyvisible --name '^cmdlens - rackform$' | head -n 1)
  "$@" "$w"
  wait "$pid"
}
open_chooser() { xdotool mousemove --window "$1" 700 540 key ctrl+o; }
drop_history() { "$drop" "$1" "$home/.bash_history"; }
shoot_driven docs/cmdlens-chooser.png open_chooser
if [ -x "$drop" ]; then
  shoot_driven docs/cmdlens-drop.png drop_history
else
  echo "screenshots: $drop not built; docs/cmdlens-drop.png not regenerated" >&2
fi
shots="docs/cmdlens.png docs/cmdlens-nord.png docs/cmdlens-fullscreen.png docs/cmdlens-minimum.png docs/cmdlens-scale2.png docs/cmdlens-chooser.png docs/cmdlens-drop.png"
if command -v pngcheck >/dev/null; then
  # shellcheck disable=SC2086
  pngcheck -q $shots
fi
echo "wrote $shots"

# the Windows build's picture (docs/cmdlens-windows.png), when it is built.
win_exe=${CMDLENS_WIN_EXE:-build/windows/cmdlens.exe}
if [ -f "$win_exe" ]; then
  bash tools/screenshots-windows.sh "$win_exe"
else
  echo "screenshots: $win_exe not built; docs/cmdlens-windows.png not regenerated" >&2
fi
