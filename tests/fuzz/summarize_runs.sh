#!/bin/sh
# Prints the wall and CPU seconds of each fuzz target's last fixed run, from
# the WORK folders run_fuzzer.sh left, and marks a run over 60 s of wall time:
# the runs are counted to take 10 to 20 s each, so one that takes far longer
# has met inputs that became slow.
# Usage: summarize_runs.sh WORK_PARENT
set -eu
for file in "$1"/*/time; do
  [ -f "$file" ] || continue
  name=$(basename "$(dirname "$file")")
  awk -v name="$name" '{ printf "  %-16s wall %6.1f s  CPU %6.1f s%s\n", name, $1, $2, ($1 > 60 ? "  (over 60 s)" : "") }' "$file"
done
