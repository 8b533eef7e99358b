#!/usr/bin/env bash
# Times cmdlens on generated histories against the awk pipeline a user
# would write for the same keys and against `wc -l`, and prints the ratios;
# per format (bash, a bash file with shuffled timestamps, zsh, fish), then
# side by side; then shows peak memory for a small and a large file (it
# should not grow).
#   bash bench/compare.sh      (the release preset, built in build/release)
# Installs the tools it times against (hyperfine, mawk, GNU time) first.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
runs=${VX_BENCH_RUNS:-20}

bash tools/install-deps.sh --bench
cmake --preset release >/dev/null
cmake --build --preset release --target cmdlens scan_bench >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The pipelines a user would write for each format: the same keys (first
# word, two for the tools with subcommands), top 15.
top='k=$1; if ((k=="sudo"||k=="git"||k=="docker"||k=="kubectl"||k=="cargo"||k=="npm"||k=="systemctl") && NF>1) k=k" "$2; c[k]++'
tail_='END{for(k in c) print c[k], k}'
cat >"$work/bash.sh" <<AWK
mawk '!/^#[0-9]+\$/ && NF {$top} $tail_' "\$1" | sort -k1,1nr -k2 | head -15
AWK
# zsh extended lines, the prefix cut off; continuation lines do not match.
cat >"$work/zsh.sh" <<AWK
mawk '/^: [0-9]+:[0-9]+;/ {sub(/^: [0-9]+:[0-9]+;/, ""); $top} $tail_' "\$1" | sort -k1,1nr -k2 | head -15
AWK
cat >"$work/fish.sh" <<AWK
mawk '/^- cmd: / {sub(/^- cmd: /, ""); $top} $tail_' "\$1" | sort -k1,1nr -k2 | head -15
AWK

mean_of() {  # csv name -> mean seconds
  awk -F, -v n="$2" '$1 == n { print $2 }' "$1"
}

# Each kind: the generator's name and the pipeline's format.
kinds=(typical:bash worst:bash shuffled:bash zsh:zsh fish:fish)
table="$work/table.txt"
for kf in "${kinds[@]}"; do
  kind=${kf%%:*} format=${kf##*:}
  f="$work/$kind.txt"
  "$build/bench/scan_bench" --generate "$kind" "$f"
  size=$(wc -c <"$f")
  echo "== $kind ($format): $(wc -l <"$f") lines, $((size / 1000000)) MB"
  hyperfine --warmup 3 --runs "$runs" --style basic --export-csv "$work/$kind.csv" \
    -n cmdlens "$build/cmdlens -f $f -n 15 --by-hour" \
    -n awk "bash $work/$format.sh $f" \
    -n wc "wc -l $f" >/dev/null 2>&1
  c=$(mean_of "$work/$kind.csv" cmdlens)
  a=$(mean_of "$work/$kind.csv" awk)
  w=$(mean_of "$work/$kind.csv" wc)
  awk -v c="$c" -v a="$a" -v w="$w" 'BEGIN {
    printf "  cmdlens %7.1f ms   awk pipeline %7.1f ms   wc -l %6.1f ms\n", c * 1000, a * 1000, w * 1000
    printf "  cmdlens is %.1fx faster than the awk pipeline (goal >= 16)\n", a / c
    printf "  cmdlens takes %.1fx the time of wc -l (goal <= 3)\n", c / w
  }'
  awk -v k="$kind" -v c="$c" -v a="$a" -v w="$w" -v s="$size" 'BEGIN {
    printf "  %-9s %9.1f %9.1f %8.1f %8.2f %9.1fx %8.1fx\n", k, c * 1000, a * 1000, w * 1000, c * 1e9 / s, a / c, c / w
  }' >>"$table"
done

echo "== side by side (ms; ns/B is cmdlens's time per byte)"
printf "  %-9s %9s %9s %8s %8s %10s %9s\n" file cmdlens awk "wc -l" ns/B "awk/cml" "cml/wc"
cat "$table"

echo "== peak memory (streaming: flat as the file grows)"
for n in 250000 2000000; do
  "$build/bench/scan_bench" --generate typical "$work/mem.txt" "$n"
  /usr/bin/time -f "  $n commands: %M KB" "$build/cmdlens" -f "$work/mem.txt" -n 15 --by-hour >/dev/null
done
