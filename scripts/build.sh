#!/bin/sh
# Configures build/ and builds the targets named as arguments, or everything
# that is built by default (trevla, Didodadud and the tests) when none is named.
# Compiles through ccache when it is installed, with paths taken relative to
# the tree, so that a second clone of it finds what this one compiled.
# Usage: scripts/build.sh [target...]
set -eu
cd "$(dirname "$0")/.."
launcher=$(command -v ccache || true)
export CCACHE_BASEDIR="$PWD"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" >/dev/null
if [ $# -gt 0 ]; then
  cmake --build build --target "$@"
else
  cmake --build build
fi
