#!/usr/bin/env bash
# Installs what cmdlens needs to build and test, from Debian's packages.
# As root it runs apt-get; otherwise it prints the packages and stops.
#   tools/install-deps.sh          what the tests need (both targets, all tests)
#   tools/install-deps.sh --basic  only what the native program needs
#   tools/install-deps.sh --bench  what bench/compare.sh needs besides the build
set -euo pipefail

basic=(g++ cmake ninja-build libx11-dev libsqlite3-dev)
tests=("${basic[@]}" libgtest-dev googletest libbenchmark-dev clang-14 libclang-rt-14-dev
       g++-mingw-w64-x86-64-posix wine wine64 xvfb xfonts-base xdotool x11-utils xclip unzip
       bash zlib1g-dev pngcheck libz-mingw-w64-dev python3
       dpkg-dev lintian groff-base desktop-file-utils zsh fish man-db faketime tzdata chromium
       xfonts-wqy fonts-droid-fallback fonts-symbola)
bench=("${basic[@]}" libbenchmark-dev zlib1g-dev xvfb xfonts-base hyperfine mawk time)

case "${1:-}" in
  --basic) want=("${basic[@]}") ;;
  --bench) want=("${bench[@]}") ;;
  "") want=("${tests[@]}") ;;
  *) echo "usage: tools/install-deps.sh [--basic|--bench]" >&2; exit 2 ;;
esac

missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "cmdlens: these Debian packages are missing:" >&2
  echo "  ${missing[*]}" >&2
  echo "Install them as root, then run this command again:" >&2
  echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
