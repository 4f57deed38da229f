#!/bin/sh
# Builds the fuzz targets in the sanitizer build (build-sanitize/, clang) and
# runs one of them (or all, one after another) for the given number of
# seconds. What a target learns stays in build-sanitize/corpus/TARGET for the
# next run; an input that fails is kept as build-sanitize/findings/TARGET-crash-... .
# Usage: scripts/fuzz.sh TARGET|all SECONDS [libFuzzer options...]
# Targets: mesh_scene patch_scene sqz options transformations obj stl ply off gltf
set -eu
cd "$(dirname "$0")/.."
[ $# -ge 2 ] || { sed -n 's/^# Usage: /Usage: /p; s/^# Targets: /Targets: /p' "$0" >&2; exit 1; }
target=$1 seconds=$2
shift 2
scripts/install-deps.sh
launcher=$(command -v ccache || true)
export CCACHE_BASEDIR="$PWD"
CC=clang CXX=clang++ cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Release -DTREVLA_SANITIZE=ON \
  -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" >/dev/null
if [ "$target" = all ]; then
  set -- $(ls tests/fuzz/corpus) -- "$@"
else
  set -- "$target" -- "$@"
fi
targets=""
while [ "$1" != -- ]; do targets="$targets $1"; shift; done
shift
mkdir -p build-sanitize/findings
for name in $targets; do
  cmake --build build-sanitize --target "${name}_fuzzer"
  mkdir -p "build-sanitize/corpus/$name"
  build-sanitize/tests/fuzz/${name}_fuzzer -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="build-sanitize/findings/$name-" "$@" "build-sanitize/corpus/$name" "tests/fuzz/corpus/$name"
done
