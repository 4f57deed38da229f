#!/bin/bash
# Writes a copy of an OBJ file whose every vertex has texture coordinates:
# after each `v x y z` line a `vt` line made from x and z, and every face
# corner `n` becomes `n/n`. For measuring what texture coordinates cost.
# Usage: bench/add_texture_coordinates.sh IN.obj OUT.obj
set -eu
[ $# -eq 2 ] || { echo "Usage: $0 IN.obj OUT.obj" >&2; exit 2; }
awk '
$1 == "v" { print; printf "vt %.6f %.6f\n", ($2 + 2) / 4, ($4 + 2) / 4; next }
$1 == "f" { line = "f"; for (i = 2; i <= NF; ++i) line = line " " $i "/" $i; print line; next }
{ print }' "$1" >"$2"
