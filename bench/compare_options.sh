#!/bin/sh
# Times scene -> SQZ1 on a generated mesh, then the same run with each of the
# given options (default: -x and -o), and prints each option's cost as a
# ratio to the plain run. Every run is repeated three times; medians count.
# Usage: bench/compare_options.sh [N] [flat|smooth] [option ...]
set -eu
cd "$(dirname "$0")/.."
count=${1:-1000000}
kind=${2:-smooth}
[ $# -ge 2 ] && shift 2 || shift $#
[ $# -gt 0 ] || set -- -x -o
scripts/build.sh trevla generate_mesh >/dev/null
work=build/bench-data
mkdir -p "$work"
scene="$work/mesh-$count-$kind.pov"
[ -f "$scene" ] || build/bench/generate_mesh "$count" "$kind" >"$scene"

median_seconds() {
  for run in 1 2 3; do
    start=$(date +%s.%N)
    build/trevla -q -y "$@" "$scene" "$work/out.sqz" || true
    end=$(date +%s.%N)
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f\n", e - s }' 
  done | sort -n | sed -n 2p
}

plain=$(median_seconds)
printf 'plain      %6.3f s\n' "$plain"
for option in "$@"; do
  seconds=$(median_seconds "$option")
  awk -v o="$option" -v s="$seconds" -v p="$plain" 'BEGIN { printf "%-10s %6.3f s  ratio %.2f\n", o, s, s / p }' 
done
