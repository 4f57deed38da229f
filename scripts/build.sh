#!/bin/sh
# Configures build/ and builds the targets named as arguments, or everything
# that is built by default (trevla, Didodadud and the tests) when none is named.
# Usage: scripts/build.sh [target...]
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
if [ $# -gt 0 ]; then
  cmake --build build --target "$@"
else
  cmake --build build
fi
