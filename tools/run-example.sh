#!/usr/bin/env bash
# Installs what is missing, builds the native cmdlens and runs it on its
# built-in example history.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --basic
cmake -S . -B build/example -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMDLENS_TESTS=OFF -DCMDLENS_BENCH=OFF >/dev/null
cmake --build build/example --target cmdlens -j "$(nproc)"
./build/example/cmdlens --logic mock
