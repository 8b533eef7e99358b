#!/usr/bin/env bash
# The Windows zip as a user gets it: unpacked into an empty folder it holds
# cmdlens.exe, README.txt and LICENSE.txt in one top folder, the texts with
# CR LF line ends, and the program runs from there under wine.
#   tests/package/check-windows-zip.sh BUILD_DIR   (wine set up by tools/wine-env.sh)
set -euo pipefail
build=$(cd "${1:?usage: check-windows-zip.sh BUILD_DIR}" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
version=$(sed -n 's/^project(cmdlens VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
zip="$build/cmdlens-$version-win64.zip"
fail() { echo "check-windows-zip: $*" >&2; exit 1; }

[ -f "$zip" ] || fail "no $zip (cmake --build --preset windows --target package)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work"
top="$work/cmdlens-$version-win64"
listing=$(cd "$work" && find . -type f | LC_ALL=C sort)
want=$(for f in LICENSE.txt README.txt cmdlens.exe; do echo "./cmdlens-$version-win64/$f"; done | LC_ALL=C sort)
[ "$listing" = "$want" ] || fail "contents differ:"$'\n'"$listing"

for t in README LICENSE; do
  src_file="$src/$t"
  [ "$t" = README ] && src_file="$src/README.md"
  # The text is the tree's, line for line, each line ending in CR LF.
  cmp -s <(sed 's/$/\r/' "$src_file") "$top/$t.txt" || fail "$t.txt is not $src_file with CR LF line ends"
done

out=$(cd "$top" && wine cmdlens.exe --version 2>&1 </dev/null)
[ "$out" = "cmdlens $version" ] || fail "cmdlens.exe --version said: $out"
out=$(cd "$top" && wine cmdlens.exe --logic selftest 2>&1 </dev/null)
[ "$out" = "cmdlens selftest: PASS" ] || fail "cmdlens.exe --logic selftest said: $out"
echo "check-windows-zip: $(basename "$zip") OK"
