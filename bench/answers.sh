#!/usr/bin/env bash
# Times the answers on generated zsh histories of 1,000,000 commands
# (elapsed times, prefixes), side by side with the plain report in one
# hyperfine run, and prints each one's ratio.
#   bash bench/answers.sh      (the release preset, built in build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
runs=${VX_BENCH_RUNS:-10}
cmake --preset release >/dev/null
cmake --build --preset release --target cmdlens >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
f=$work/zsh_history
python3 - "$f" <<'PY'
import random, sys
random.seed(25)
cmds = ["ls -la", "git status", "git -C ~/src/app log --oneline", "sudo -u root systemctl restart nginx",
        "AWS_PROFILE=dev aws s3 ls", "kubectl -n prod get pods", "make -j8", "cargo build --release",
        "cd ..", "vim notes.md", "docker --context ci ps", "env FOO=1 python3 x.py", "nice -n 5 tar czf a.tgz .",
        "cat log | grep err | wc -l", "npm run test", "/usr/bin/git push"]
cmds += ["tool%d --flag %d" % (i, i) for i in range(3000)]
t = 1735689600 - 365 * 86400  # 2024-01-01
out = []
for i in range(1000000):
    t += random.choice((5, 20, 60, 300, 4000))
    c = random.choice(cmds) if random.random() < 0.6 else cmds[random.randrange(16)]
    out.append(": %d:%d;%s\n" % (t, random.choice((0, 1, 2, 5, 30, 600)), c))
open(sys.argv[1], "w").write("".join(out))
PY
echo "== $(wc -l <"$f") commands, $(($(wc -c <"$f") / 1000000)) MB"
hyperfine --warmup 2 --runs "$runs" --style basic --export-csv "$work/answers.csv" \
  -n plain "$build/cmdlens -f $f -n 15" \
  -n durations-sessions "$build/cmdlens -f $f -n 15 --durations --sessions" \
  -n keys-smart "$build/cmdlens -f $f -n 15 --keys smart" \
  -n compare "$build/cmdlens -f $f -n 15 --compare 2024 2025" \
  -n doctor "$build/cmdlens -f $f --doctor" >/dev/null
awk -F, 'NR > 1 { m[$1] = $2 } END {
  printf "  plain report         %7.1f ms\n", m["plain"] * 1000
  printf "  --durations --sessions %5.1f ms  %.2fx (goal <= 1.2)\n", m["durations-sessions"] * 1000, m["durations-sessions"] / m["plain"]
  printf "  --keys smart         %7.1f ms  %.2fx (goal <= 1.3)\n", m["keys-smart"] * 1000, m["keys-smart"] / m["plain"]
  printf "  --compare 2024 2025  %7.1f ms  %.2fx (goal <= 1.3)\n", m["compare"] * 1000, m["compare"] / m["plain"]
  printf "  --doctor             %7.1f ms  %.2fx (goal <= 1.2)\n", m["doctor"] * 1000, m["doctor"] / m["plain"]
}' "$work/answers.csv"

# Two years of zsh commands (2025 and most of 2026, about a minute apart,
# real elapsed times): the answers of the scan's entries and the year in
# review, side by side with the plain report.
g=$work/zsh_history_two_years
python3 - "$g" <<'PY'
import random, sys
random.seed(26)
cmds = ["ls -la", "git status", "make -j8", "cargo build --release", "cd ..", "vim notes.md", "npm run test"]
cmds += ["tool%d --flag %d" % (i, i) for i in range(3000)]
t = 1735689600  # 2025-01-01
out = []
for i in range(1000000):
    t += random.choice((5, 20, 60, 120))
    c = random.choice(cmds) if random.random() < 0.6 else cmds[random.randrange(7)]
    out.append(": %d:%d;%s\n" % (t, random.choice((0, 1, 2, 5, 30, 600)), c))
open(sys.argv[1], "w").write("".join(out))
PY
echo "== $(wc -l <"$g") commands over two years, $(($(wc -c <"$g") / 1000000)) MB"
hyperfine --warmup 2 --runs "$runs" --style basic --export-csv "$work/two.csv" \
  -n plain "$build/cmdlens -f $g -n 15" \
  -n durations-sessions "$build/cmdlens -f $g -n 15 --durations --sessions" \
  -n compare "$build/cmdlens -f $g -n 15 --compare 2025 2026" \
  -n year "$build/cmdlens -f $g --year 2026" >/dev/null
awk -F, 'NR > 1 { m[$1] = $2 } END {
  printf "  plain report         %7.1f ms\n", m["plain"] * 1000
  printf "  --durations --sessions %5.1f ms  %.2fx (goal <= 1.2)\n", m["durations-sessions"] * 1000, m["durations-sessions"] / m["plain"]
  printf "  --compare 2025 2026  %7.1f ms  %.2fx (goal <= 1.3)\n", m["compare"] * 1000, m["compare"] / m["plain"]
  printf "  --year 2026          %7.1f ms  %.2fx (goal <= 1.3)\n", m["year"] * 1000, m["year"] / m["plain"]
}' "$work/two.csv"
