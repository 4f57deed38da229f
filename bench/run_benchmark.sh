#!/bin/sh
# Times scene -> SQZ1 on a generated mesh of N triangles (default 1,000,000)
# and prints the throughput. Extra arguments are passed to trevla as options.
# Usage: bench/run_benchmark.sh [N] [flat|smooth] [trevla options...]
set -eu
cd "$(dirname "$0")/.."
count=${1:-1000000}
kind=${2:-smooth}
[ $# -ge 2 ] && shift 2 || shift $#
scripts/build.sh trevla generate_mesh >/dev/null
work=build/bench-data
mkdir -p "$work"
scene="$work/mesh-$count-$kind.pov"
[ -f "$scene" ] || build/bench/generate_mesh "$count" "$kind" >"$scene"
bytes=$(stat -c %s "$scene")
triangles=$(head -n 1 "$scene" | awk '{print $2}')
start=$(date +%s.%N)
build/trevla -q -y "$@" "$scene" "$work/out.sqz"
end=$(date +%s.%N)
awk -v s="$start" -v e="$end" -v b="$bytes" -v t="$triangles" -v k="$kind" 'BEGIN {
  d = e - s
  printf "%d %s triangles, %.1f MB in %.3f s: %.1f MB/s, %.0f triangles/s\n", t, k, b / 1e6, d, b / 1e6 / d, t / d
}'
