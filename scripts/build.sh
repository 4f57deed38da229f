#!/bin/sh
# Configures build/ and builds the targets named as arguments, or everything
# (trevla, Didodadud, the tests and the benchmark tools) when none is named.
# Usage: scripts/build.sh [target...]
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
if [ $# -gt 0 ]; then
  cmake --build build --target "$@"
else
  cmake --build build
fi
