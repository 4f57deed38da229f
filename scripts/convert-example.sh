#!/bin/sh
# Installs what is missing, builds trevla and its window Didodadud (and
# nothing else: the tests are built by scripts/test.sh), and converts the
# bundled example scene to SQZ1 (build/still_life.sqz), showing the result.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh trevla Didodadud
build/trevla -y examples/still_life.pov build/still_life.sqz
cat build/still_life.sqz
echo
echo "Start the window with: build/frontend/Didodadud"
