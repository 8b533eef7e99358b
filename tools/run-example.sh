#!/usr/bin/env bash
# Installs what is missing, builds the native cmdlens and runs it on its
# built-in example history.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --basic
cmake --preset release >/dev/null
cmake --build --preset release --target cmdlens -j "$(nproc)"
./build/release/cmdlens --logic mock
