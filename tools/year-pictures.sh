#!/usr/bin/env bash
# Remakes the README's pictures of the year in review from the made-up
# history (tools/example-history.sh): the share card, and the web page as
# headless Chromium draws it.
#   bash tools/year-pictures.sh [BUILD_DIR]   (default build/linux)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/linux}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash tools/example-history.sh >"$work/example_history"
export TZ=UTC LANG=C.UTF-8
(cd "$work" && "$OLDPWD/$build/cmdlens" --theme nord --year 2026 --card "$OLDPWD/docs/cmdlens-year-card.png" \
  --html year.html example_history)
sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)
chromium --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking \
  --disable-component-update --disable-sync --user-data-dir="$work/profile" "${sandbox[@]}" --hide-scrollbars \
  --window-size=900,1400 --screenshot="docs/cmdlens-year-page.png" "file://$work/year.html" 2>/dev/null
