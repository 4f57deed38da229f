#!/bin/sh
# Draws the Didodadud window, after it has converted the example scene, into
# docs/didodadud.png, the scene in its 3D view. The view needs OpenGL, so the
# window runs on an X server of its own (xvfb-run) with Mesa's software
# renderer: no display or graphics card is needed. BUILD_DIR names another
# build folder than build/.
set -eu
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
scripts/install-deps.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target didodadud_screenshot
xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb \
  "$build/frontend/didodadud_screenshot" examples/still_life.pov docs/didodadud.png
echo "wrote docs/didodadud.png"
