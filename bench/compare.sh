#!/usr/bin/env bash
# Times cmdlens on generated histories, side by side with `wc -l` on the same
# file (and with the awk pipeline a user would write for the same keys), and
# prints every speed goal as a ratio with its bound:
#   - per format (bash, a bash file of 4,096 keys, one with shuffled
#     timestamps, zsh, fish; 1,000,000 commands): against awk and wc -l;
#   - 1,000,000 and 10,000,000 commands with --by-hour, bash, zsh and fish,
#     in TZ=Europe/London and in UTC: within 1.3x of wc -l, and 10M within
#     10.5x of 1M;
#   - a small zsh history of a real one's shape (10,695 lines, 410 KB,
#     stamps over four years, 487 entries of several lines) and a 1.4 MB
#     fish history, in TZ=Europe/London: within 1.5x of wc -l;
#   - `cmdlens --version` within 0.3 ms of /bin/true;
#   - the window: a scan of a 100 MB history up to its drawn report and
#     chart, within 150 ms (gui_bench, on Xvfb);
# then the report options against the plain report, and peak memory for a
# small and a large file (it should not grow). Figures are hyperfine's
# medians.
#   bash bench/compare.sh      (the release preset, built in build/release)
#   VX_BENCH_RUNS (20), VX_BENCH_BIG_RUNS (5, the 10M files),
#   VX_BENCH_SMALL_RUNS (300, the small files and --version)
#   VX_BENCH_BEFORE=PATH: another cmdlens (an earlier build) in the same
#   hyperfine runs of --by-hour and the small files, its time beside each:
#   on a busy machine a comparison across two runs of this script says
#   little, one within a run says more.
# Installs the tools it times against (hyperfine, mawk, GNU time) first.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
runs=${VX_BENCH_RUNS:-20}
big_runs=${VX_BENCH_BIG_RUNS:-5}
small_runs=${VX_BENCH_SMALL_RUNS:-300}
before=${VX_BENCH_BEFORE:-}

bash tools/install-deps.sh --bench
cmake --preset release >/dev/null
cmake --build --preset release --target cmdlens scan_bench gui_bench >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
gen="$build/bench/scan_bench --generate"
goals="$work/goals.txt"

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

median_of() {  # csv name -> median seconds
  awk -F, -v n="$2" '$1 == n { print $4 }' "$1"
}

# goal TEXT VALUE BOUND UNIT: one line of the summary, the value against its
# upper bound.
goal() {
  awk -v t="$1" -v v="$2" -v b="$3" -v u="$4" 'BEGIN {
    printf "  %-58s %8.2f%-3s (goal <= %s%s) %s\n", t, v, u, b, u, v <= b ? "met" : "MISSED"
  }' | tee -a "$goals"
}

# side_by_side RUNS CSV TZ NAME COMMAND ...: one hyperfine run, no shell.
side_by_side() {
  local n=$1 csv=$2 tz=$3
  shift 3
  local args=()
  while [ $# -gt 0 ]; do
    args+=(-n "$1" "$2")
    shift 2
  done
  TZ=$tz hyperfine -N --warmup 3 --runs "$n" --style basic --export-csv "$csv" "${args[@]}" >/dev/null 2>&1
}

# before_args COMMAND-ARGS...: the earlier build's name and command for
# side_by_side, when one is given.
before_args() {
  [ -n "$before" ] && printf '%s\n' before "$before $*"
  return 0
}

# before_note CSV: the earlier build's median beside this one's.
before_note() {
  [ -n "$before" ] || return 0
  awk -F, '$1 == "before" { b = $4 } $1 == "cmdlens" { c = $4 } END {
    printf "    before %7.2f ms, now %.2fx of it\n", b * 1000, c / b }' "$1"
}

# Each kind: the generator's name and the pipeline's format.
kinds=(typical:bash worst:bash shuffled:bash zsh:zsh fish:fish)
table="$work/table.txt"
for kf in "${kinds[@]}"; do
  kind=${kf%%:*} format=${kf##*:}
  f="$work/$kind.txt"
  $gen "$kind" "$f"
  size=$(wc -c <"$f")
  echo "== $kind ($format): $(wc -l <"$f") lines, $((size / 1000000)) MB"
  hyperfine --warmup 3 --runs "$runs" --style basic --export-csv "$work/$kind.csv" \
    -n cmdlens "$build/cmdlens -f $f -n 15 --by-hour" \
    -n awk "bash $work/$format.sh $f" \
    -n wc "wc -l $f" >/dev/null 2>&1
  c=$(median_of "$work/$kind.csv" cmdlens)
  a=$(median_of "$work/$kind.csv" awk)
  w=$(median_of "$work/$kind.csv" wc)
  awk -v c="$c" -v a="$a" -v w="$w" 'BEGIN {
    printf "  cmdlens %7.1f ms   awk pipeline %7.1f ms   wc -l %6.1f ms\n", c * 1000, a * 1000, w * 1000
    printf "  cmdlens is %.1fx faster than the awk pipeline (goal >= 16)\n", a / c
  }'
  awk -v k="$kind" -v c="$c" -v a="$a" -v w="$w" -v s="$size" 'BEGIN {
    printf "  %-9s %9.1f %9.1f %8.1f %8.2f %9.1fx %8.1fx\n", k, c * 1000, a * 1000, w * 1000, c * 1e9 / s, a / c, c / w
  }' >>"$table"
done

echo "== side by side (ms; ns/B is cmdlens's time per byte)"
printf "  %-9s %9s %9s %8s %8s %10s %9s\n" file cmdlens awk "wc -l" ns/B "awk/cml" "cml/wc"
cat "$table"

echo "== --by-hour against wc -l: 1,000,000 and 10,000,000 commands, two zones"
for fmt in typical zsh fish; do
  for n in 1000000 10000000; do
    f="$work/$fmt-$n.txt"
    if [ "$n" = 1000000 ]; then cp "$work/$fmt.txt" "$f"; else $gen "$fmt" "$f" "$n"; fi
    r=$runs
    [ "$n" = 10000000 ] && r=$big_runs
    for tz in Europe/London UTC; do
      csv="$work/$fmt-$n-${tz//\//_}.csv"
      mapfile -t prior < <(before_args -f "$f" -n 15 --by-hour)
      side_by_side "$r" "$csv" "$tz" cmdlens "$build/cmdlens -f $f -n 15 --by-hour" wc "wc -l $f" "${prior[@]}"
      c=$(median_of "$csv" cmdlens)
      w=$(median_of "$csv" wc)
      echo "$fmt $n $tz $c" >>"$work/big.txt"
      printf "  %-7s %8s commands  TZ=%-13s cmdlens %7.1f ms  wc -l %7.1f ms\n" "$fmt" "$n" "$tz" \
        "$(awk -v c="$c" 'BEGIN{print c*1000}')" "$(awk -v w="$w" 'BEGIN{print w*1000}')"
      goal "$fmt, $((n / 1000000))M, TZ=$tz: cmdlens / wc -l" "$(awk -v c="$c" -v w="$w" 'BEGIN{print c/w}')" 1.3 x
      before_note "$csv"
    done
    rm -f "$f"
  done
  for tz in Europe/London UTC; do
    goal "$fmt, TZ=$tz: 10M / 1M (linear)" \
      "$(awk -v f="$fmt" -v z="$tz" '$1 == f && $3 == z { t[$2] = $4 } END { print t[10000000] / t[1000000] }' "$work/big.txt")" 10.5 x
  done
done

echo "== small real-shaped files against wc -l (TZ=Europe/London)"
for kind in zsh-small fish-small; do
  f="$work/$kind.txt"
  $gen "$kind" "$f"
  echo "  $kind: $(wc -l <"$f") lines, $(wc -c <"$f") bytes"
  mapfile -t prior < <(before_args -f "$f" -n 15 --by-hour)
  side_by_side "$small_runs" "$work/$kind.csv" Europe/London cmdlens "$build/cmdlens -f $f -n 15 --by-hour" wc "wc -l $f" "${prior[@]}"
  c=$(median_of "$work/$kind.csv" cmdlens)
  w=$(median_of "$work/$kind.csv" wc)
  printf "  cmdlens %5.2f ms  wc -l %5.2f ms\n" "$(awk -v c="$c" 'BEGIN{print c*1000}')" "$(awk -v w="$w" 'BEGIN{print w*1000}')"
  goal "$kind: cmdlens / wc -l" "$(awk -v c="$c" -v w="$w" 'BEGIN{print c/w}')" 1.5 x
  before_note "$work/$kind.csv"
done
side_by_side "$small_runs" "$work/version.csv" Europe/London version "$build/cmdlens --version" true /bin/true
v=$(median_of "$work/version.csv" version)
t=$(median_of "$work/version.csv" true)
printf "  cmdlens --version %5.2f ms  /bin/true %5.2f ms\n" "$(awk -v c="$v" 'BEGIN{print c*1000}')" "$(awk -v w="$t" 'BEGIN{print w*1000}')"
goal "cmdlens --version - /bin/true" "$(awk -v v="$v" -v t="$t" 'BEGIN{print (v-t)*1000}')" 0.3 ms

echo "== the window: a 100 MB history scanned up to its drawn report and chart"
if out=$("$build/bench/gui_bench" --benchmark_filter=BM_Scan100MB 2>/dev/null) &&
   ms=$(printf '%s\n' "$out" | awk '/^BM_Scan100MB/ && $3 == "ms" { print $2 }') && [ -n "$ms" ]; then
  goal "scan of 100 MB to the drawn report and chart" "$ms" 150 ms
else
  echo "  gui_bench did not run (no Xvfb?)"
fi

echo "== the report options on the typical file, side by side with the plain report"
f="$work/typical.txt"
hyperfine --warmup 3 --runs "$runs" --style basic --export-csv "$work/options.csv" \
  -n plain "$build/cmdlens -f $f -n 15 --by-hour" \
  -n four "$build/cmdlens -f $f -n 15 --by-hour --calendar --first-last --share --by-weekday" \
  -n json "$build/cmdlens -f $f --json" >/dev/null 2>&1
p=$(median_of "$work/options.csv" plain)
o=$(median_of "$work/options.csv" four)
j=$(median_of "$work/options.csv" json)
awk -v p="$p" -v o="$o" -v j="$j" 'BEGIN {
  printf "  plain %7.1f ms   four options %7.1f ms   --json %7.1f ms\n", p * 1000, o * 1000, j * 1000
  printf "  --calendar --first-last --share --by-weekday take %.2fx the plain report (goal <= 1.25)\n", o / p
  printf "  --json takes %.2fx the plain report (goal <= 1.1)\n", j / p
}'

echo "== peak memory (streaming: flat as the file grows)"
for n in 250000 2000000; do
  $gen typical "$work/mem.txt" "$n"
  /usr/bin/time -f "  $n commands: %M KB" "$build/cmdlens" -f "$work/mem.txt" -n 15 --by-hour >/dev/null
done

echo "== the goals ($(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg))"
cat "$goals"
