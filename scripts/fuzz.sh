#!/bin/sh
# Builds the fuzz targets with clang in build-fuzz/ and runs one of them (or
# all, one after another) for the given number of seconds. What a target
# learns stays in build-fuzz/corpus/TARGET for the next run; an input that
# fails is kept as build-fuzz/findings/TARGET-crash-... .
# Usage: scripts/fuzz.sh TARGET|all SECONDS [libFuzzer options...]
# Targets: mesh_scene patch_scene sqz options transformations obj stl ply off gltf
set -eu
cd "$(dirname "$0")/.."
[ $# -ge 2 ] || { sed -n 's/^# Usage: /Usage: /p; s/^# Targets: /Targets: /p' "$0" >&2; exit 1; }
target=$1 seconds=$2
shift 2
scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DTREVLA_FUZZ=ON >/dev/null
cmake --build build-fuzz
if [ "$target" = all ]; then
  set -- $(ls tests/fuzz/corpus) -- "$@"
else
  set -- "$target" -- "$@"
fi
targets=""
while [ "$1" != -- ]; do targets="$targets $1"; shift; done
shift
mkdir -p build-fuzz/findings
for name in $targets; do
  mkdir -p "build-fuzz/corpus/$name"
  build-fuzz/tests/fuzz/${name}_fuzzer -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/findings/$name-" "$@" "build-fuzz/corpus/$name" "tests/fuzz/corpus/$name"
done
