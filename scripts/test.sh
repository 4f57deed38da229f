#!/bin/sh
# Installs what is missing, builds trevla and runs every test three times
# over: in build/ as released, in build-sanitize/ under AddressSanitizer and
# UndefinedBehaviorSanitizer, and each fuzz target in build-fuzz/ for a fixed
# number of runs from a fixed seed (scripts/fuzz.sh runs them for longer).
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
(cd build && ctest --output-on-failure -j2)
cmake -S . -B build-sanitize -G Ninja -DTREVLA_SANITIZE=ON >/dev/null
cmake --build build-sanitize
(cd build-sanitize && ctest --output-on-failure -j2)
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DTREVLA_FUZZ=ON >/dev/null
cmake --build build-fuzz
(cd build-fuzz && ctest --output-on-failure -j2)
