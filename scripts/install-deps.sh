#!/bin/sh
# Installs the Debian packages that building and testing trevla need, when
# they are missing; given package names, installs those instead.
set -eu
# clang and libclang-rt-14-dev (its libFuzzer and sanitizer runtimes, which
# clang only recommends) build the fuzz targets. xvfb and xauth give the
# window's 3D view an X server with OpenGL for its tests and screenshot.
packages="g++ cmake ninja-build libgtest-dev povray man-db qt6-base-dev locales libtinygltf-dev clang libclang-rt-14-dev ccache xvfb xauth"
[ $# -eq 0 ] || packages="$*"
missing=""
for package in $packages; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing="$missing $package"
done
[ -z "$missing" ] && exit 0
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "Missing packages:$missing" >&2
    echo "Install them as root with: apt-get install$missing" >&2
    exit 1
  fi
  sudo="sudo"
fi
echo "Installing:$missing"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing >/dev/null
