#!/usr/bin/env bash
# Prints a made-up bash history with timestamp lines for the README
# pictures: 2400 commands over the year before 2026-12-21, busiest in the
# working hours, the same bytes on every machine (a fixed integer sequence,
# no random numbers).
set -euo pipefail
awk 'BEGIN {
  n = split("git status|ls -la|make -j8|vim notes.txt|cd ..|git commit -m wip|docker ps|ssh build|grep -rn TODO src|cargo test|python3 tool.py|htop|kubectl get pods|git push|man bash", cmd, "|")
  split("1 1 0 0 0 0 1 3 6 9 10 8 5 8 10 11 9 7 5 4 3 3 2 1", w, " ")
  for (h = 1; h <= 24; h++) total += w[h]
  end = 1798243200          # 2026-12-21 00:00 UTC
  s = 12345
  for (i = 0; i < 2400; i++) {
    s = (s * 1103 + 12347) % 65536; day = s % 365
    s = (s * 1103 + 12347) % 65536; pick = s % total
    for (h = 1; pick >= w[h]; h++) pick -= w[h]
    s = (s * 1103 + 12347) % 65536; sec = s % 3600
    t[i] = end - (364 - day) * 86400 + (h - 1) * 3600 + sec
    # Skewed towards the first commands of the list.
    s = (s * 1103 + 12347) % 65536; u = s / 65536; c[i] = cmd[1 + int(n * u * u)]
  }
  # In time order, as bash writes them.
  for (i = 1; i < 2400; i++) {
    x = t[i]; y = c[i]
    for (j = i - 1; j >= 0 && t[j] > x; j--) { t[j + 1] = t[j]; c[j + 1] = c[j] }
    t[j + 1] = x; c[j + 1] = y
  }
  for (i = 0; i < 2400; i++) printf "#%d\n%s\n", t[i], c[i]
}'
