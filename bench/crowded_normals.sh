#!/bin/sh
# Times -o against the plain conversion on the crowded mesh (corner points
# all in one direction, every normal just outside the tolerance of them) at
# growing sizes, so that any growth faster than the mesh shows as a rising
# ratio. Every run is repeated three times; medians count.
# Usage: bench/crowded_normals.sh [N ...]   (default: 10000 30000 100000)
set -eu
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- 10000 30000 100000
scripts/build.sh >/dev/null
work=build/bench-data
mkdir -p "$work"

median_seconds() {
  scene=$1
  shift
  for run in 1 2 3; do
    start=$(date +%s.%N)
    build/trevla -q -y "$@" "$scene" "$work/out.sqz" || true
    end=$(date +%s.%N)
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f\n", e - s }'
  done | sort -n | sed -n 2p
}

for count in "$@"; do
  scene="$work/mesh-$count-crowded.pov"
  [ -f "$scene" ] || build/bench/generate_mesh "$count" crowded >"$scene"
  plain=$(median_seconds "$scene")
  optimized=$(median_seconds "$scene" -o)
  awk -v n="$count" -v p="$plain" -v o="$optimized" \
    'BEGIN { printf "%8d triangles  plain %6.3f s  -o %6.3f s  ratio %.2f\n", n, p, o, o / p }'
done
