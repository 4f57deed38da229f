#!/bin/sh
# Installs what is missing, builds trevla and runs every test: in build/ as
# released, then in build-sanitize/, where clang builds the same programs and
# tests under AddressSanitizer and UndefinedBehaviorSanitizer together with
# the libFuzzer targets, and each fuzz target runs for a fixed number of
# inputs from a fixed seed (scripts/fuzz.sh runs them for longer). Each stage
# prints its wall time, and the fuzz stage each target's time, so a slow one
# shows. ccache, when present, keeps a second run to what changed.
set -eu
cd "$(dirname "$0")/.."
started=$(date +%s)
stage_start=$started

# Prints how long the stage that just ended took.
stage_done() {
  now=$(date +%s)
  echo "== $1: $((now - stage_start)) s (total $((now - started)) s)"
  stage_start=$now
}

scripts/install-deps.sh
stage_done "installing"
scripts/build.sh
stage_done "release build"
(cd build && ctest --output-on-failure -j2)
stage_done "release tests"
launcher=$(command -v ccache || true)
export CCACHE_BASEDIR="$PWD"
CC=clang CXX=clang++ cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Release -DTREVLA_SANITIZE=ON \
  -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" >/dev/null
cmake --build build-sanitize
stage_done "sanitizer build"
(cd build-sanitize && ctest --output-on-failure -j2 -LE fuzz)
stage_done "sanitizer tests"
status=0
(cd build-sanitize && ctest --output-on-failure -j2 -L fuzz) || status=$?
tests/fuzz/summarize_runs.sh build-sanitize/tests/fuzz/work
stage_done "fuzz targets"
exit $status
