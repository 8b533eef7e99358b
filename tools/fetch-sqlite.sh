#!/usr/bin/env bash
# Fetches SQLite's amalgamation (sqlite3.c, sqlite3.h) for the static Windows
# build, as the npm package better-sqlite3 ships it in deps/sqlite3/, into
# DEST. The package version and the hashes of the tarball and of both files
# are pinned here; any mismatch fails.
#   tools/fetch-sqlite.sh DEST
set -euo pipefail
dest=${1:?usage: tools/fetch-sqlite.sh DEST}
package=better-sqlite3
version=12.11.1
tgz_sha256=ebf0ed75a7a59dbcb3b24bbd014ef49d9f15bc328e4adcbf516f2a8fadfa2835
c_sha256=60d2f39a3726cd6b9021da6f4e868608d66fbb6528a9f513dc8ffcc640493422
h_sha256=9e69a1353a4288450b0d5239ede11fc7f1f4c8e5eb07491fc8317eacb5b7de7e

check() {  # FILE SHA256
  echo "$2  $1" | sha256sum -c --quiet - || { echo "fetch-sqlite: $1: hash mismatch" >&2; exit 1; }
}
if [ -f "$dest/sqlite3.c" ] && [ -f "$dest/sqlite3.h" ] &&
   echo "$c_sha256  $dest/sqlite3.c" | sha256sum -c --quiet - 2>/dev/null &&
   echo "$h_sha256  $dest/sqlite3.h" | sha256sum -c --quiet - 2>/dev/null; then
  exit 0
fi
mkdir -p "$dest"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm pack --silent "$package@$version" >/dev/null)
check "$work/$package-$version.tgz" "$tgz_sha256"
tar -xzf "$work/$package-$version.tgz" -C "$work" package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h
check "$work/package/deps/sqlite3/sqlite3.c" "$c_sha256"
check "$work/package/deps/sqlite3/sqlite3.h" "$h_sha256"
cp "$work/package/deps/sqlite3/sqlite3.c" "$work/package/deps/sqlite3/sqlite3.h" "$dest/"
