#!/bin/bash
# Runs one fuzz target on its seed corpus. New inputs go to WORK (emptied
# first), never to the seeds; a crash leaves its input in WORK as well. The
# run's wall and CPU seconds go to WORK/time, for the fuzz stage's summary.
# Usage: run_fuzzer.sh FUZZER SEEDS WORK [libFuzzer options...]
set -eu
fuzzer=$1 seeds=$2 work=$3
shift 3
rm -rf "$work"
mkdir -p "$work/corpus"
start=$(date +%s%N)
status=0
"$fuzzer" -artifact_prefix="$work/" -timeout=10 -print_final_stats=1 "$@" "$work/corpus" "$seeds" || status=$?
end=$(date +%s%N)
# The second line of `times` holds the children's user and system time; a
# pipe would run `times` in a subshell, which has no children.
times >"$work/times"
sed -n 2p "$work/times" | awk -v wall=$(((end - start) / 1000000)) '{
  split($1, u, "m"); split($2, s, "m")
  printf "%.1f %.1f\n", wall / 1000, u[1] * 60 + u[2] + s[1] * 60 + s[2] }' >"$work/time"
exit $status
