#!/usr/bin/env bash
# Times the record sources against the scanner, side by side in one
# hyperfine run: a 1,000,000-row atuin database (made by Python's sqlite3
# in atuin's schema) against the same commands as a zsh history, and a
# PowerShell history against a bash history of the same commands (per
# byte: the two files differ in size only by their line ends).
#   bash bench/sources.sh      (the release preset, built in build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
runs=${VX_BENCH_RUNS:-10}
rows=${VX_BENCH_ROWS:-1000000}

cmake --preset release >/dev/null
cmake --build --preset release --target cmdlens >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work" "$rows" <<'PY'
import random, sqlite3, sys
work, n = sys.argv[1], int(sys.argv[2])
rnd = random.Random(1)
words = ["git status", "git commit -m wip", "ls -la", "cd src", "make -j8", "vim main.cpp", "cargo build",
         "docker ps", "grep -rn TODO .", "python3 x.py"] + ["tool%d --flag %d" % (i, i) for i in range(200)]
db = sqlite3.connect(work + "/history.db")
db.execute("""create table history (id text primary key, timestamp integer not null, duration integer not null,
    exit integer not null, command text not null, cwd text not null, session text not null,
    hostname text not null, deleted_at integer, unique(timestamp, cwd, command))""")
db.execute("create index idx_history_timestamp on history(timestamp)")
rows = []
t = 1600000000 * 10**9
for i in range(n):
    t += rnd.randrange(1, 600) * 10**9
    rows.append((str(i), t, rnd.randrange(0, 5 * 10**9), rnd.choice([0, 0, 0, 1]), rnd.choice(words),
                 "/home/a/src", "s", "host:a", None))
db.executemany("insert into history values (?,?,?,?,?,?,?,?,?)", rows)
db.commit()
with open(work + "/zsh_history", "w") as z, open(work + "/bash_history", "w") as b, \
        open(work + "/ConsoleHost_history.txt", "w", newline="") as p:
    for r in rows:
        z.write(": %d:%d;%s\n" % (r[1] // 10**9, r[2] // 10**9, r[4]))
        b.write(r[4] + "\n")
        p.write(r[4] + "\r\n")
PY
ls -l "$work"
bin=$build/cmdlens
# All four must give the same table before their times mean anything.
tables=$( { $bin --atuin="$work/history.db"; $bin --shell zsh "$work/zsh_history";
            $bin "$work/ConsoleHost_history.txt" 2>/dev/null; $bin --shell bash "$work/bash_history"; } |
          grep -v '^history: ' | sort | uniq -c | awk '$1 != 4' | wc -l)
[ "$tables" -eq 0 ] || { echo "sources.sh: the four sources give different tables" >&2; exit 1; }
hyperfine -N --warmup 2 --runs "$runs" --export-csv "$work/times.csv" \
  -n atuin "$bin --atuin=$work/history.db" \
  -n zsh "$bin --shell zsh $work/zsh_history" \
  -n powershell "$bin $work/ConsoleHost_history.txt" \
  -n bash "$bin --shell bash $work/bash_history"
mean() { awk -F, -v n="$1" '$1 == n { print $2 }' "$work/times.csv"; }
size() { stat -c %s "$work/$1"; }
awk -v a="$(mean atuin)" -v z="$(mean zsh)" 'BEGIN { printf "atuin / zsh: %.2fx (goal: within 3x)\n", a / z }'
awk -v p="$(mean powershell)" -v b="$(mean bash)" -v ps="$(size ConsoleHost_history.txt)" -v bs="$(size bash_history)" \
  'BEGIN { printf "powershell / bash per byte: %.2fx (goal: within 1.3x)\n", (p / ps) / (b / bs) }'
