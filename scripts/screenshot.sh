#!/bin/sh
# Draws the Didodadud window, after it has converted the example scene, into
# docs/didodadud.png. Runs on Qt's offscreen platform: no display is needed.
# BUILD_DIR names another build folder than build/.
set -eu
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
scripts/install-deps.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target didodadud_screenshot
QT_QPA_PLATFORM=offscreen "$build/frontend/didodadud_screenshot" examples/still_life.pov docs/didodadud.png
echo "wrote docs/didodadud.png"
