#!/bin/sh
# Runs one fuzz target on its seed corpus. New inputs go to WORK (emptied
# first), never to the seeds; a crash leaves its input in WORK as well.
# Usage: run_fuzzer.sh FUZZER SEEDS WORK [libFuzzer options...]
set -eu
fuzzer=$1 seeds=$2 work=$3
shift 3
rm -rf "$work"
mkdir -p "$work/corpus"
exec "$fuzzer" -artifact_prefix="$work/" -timeout=10 -print_final_stats=1 "$@" "$work/corpus" "$seeds"
