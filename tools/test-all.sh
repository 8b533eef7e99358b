#!/usr/bin/env bash
# Installs what is missing, builds both targets and runs every test:
# the native build, the ASan+UBSan build, the Windows build under wine,
# and each fuzzer for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)
fuzz_seconds=${VX_FUZZ_SECONDS:-30}

bash tools/install-deps.sh
. tools/wine-env.sh
trap wine_env_stop EXIT

step() { printf '\n=== %s ===\n' "$*"; }

for preset in linux asan windows; do
  step "build $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done

step "wine and its X server"
wine_env_start "$root/build/windows"
# The console end-to-end table runs the Windows program too, under wine.
export CMDLENS_WIN_EXE="$root/build/windows/cmdlens.exe"

status=0
for preset in linux asan; do
  step "test $preset"
  # Tests that draw start their own Xvfb; DISPLAY stays the wine display
  # for the tests that run the Windows program.
  ctest --preset "$preset" -j "$jobs" || status=1
done
step "install and package (linux)"
bash tests/install/check-install.sh build/linux || status=1
step "test windows (under wine)"
ctest --preset windows -j "$(( jobs > 8 ? 8 : jobs ))" || status=1
step "package (windows zip, run under wine)"
{ cmake --build --preset windows --target package >/dev/null &&
  bash tests/package/check-windows-zip.sh build/windows; } || status=1

# One fuzzer for its time; its name goes to build/fuzz/failed when it fails.
fuzz_one() {
  local f=$1 name corpus work extra
  name=$(basename "$f")
  corpus="$root/fuzz/corpus/${name%_fuzz}"
  work=$(mktemp -d)
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  # The scanner's long-line code needs lines past a block and its slack;
  # the collision target's point is a small time budget per input.
  extra=()
  case $name in
    scanner_fuzz) extra=(-max_len=8192) ;;
    collision_fuzz) extra=(-timeout=2) ;;
  esac
  if ! "$f" -max_total_time="$fuzz_seconds" -rss_limit_mb=2048 -print_final_stats=0 "${extra[@]}" \
        -artifact_prefix="$root/build/fuzz/" \
        "$work" >"build/fuzz/$name.log" 2>&1; then
    echo "$name" >>build/fuzz/failed
  fi
  rm -rf "$work"
}

if [ "$fuzz_seconds" != 0 ]; then
  step "fuzz (${fuzz_seconds}s each, $jobs at a time)"
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$jobs"
  rm -f build/fuzz/failed
  # Each fuzzer takes one core for its time: as many run at once as there
  # are cores. xargs waits for them alone (the shell's own wait would wait
  # for wine's X server too).
  export -f fuzz_one
  export root fuzz_seconds
  for f in build/fuzz/fuzz/*_fuzz; do if [ -x "$f" ]; then echo "$f"; fi; done |
    xargs -P "$jobs" -I{} bash -c 'echo "fuzzing $(basename "$1")"; fuzz_one "$1"' _ {}
  if [ -s build/fuzz/failed ]; then
    while read -r name; do
      echo "--- $name"
      tail -n 40 "build/fuzz/$name.log"
    done <build/fuzz/failed
    status=1
  fi
fi

exit $status
