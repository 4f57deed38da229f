#!/bin/sh
# Configures and builds trevla, its tests and its benchmark tools in build/.
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build
