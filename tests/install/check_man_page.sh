#!/bin/sh
# The man page renders without a warning and names the command.
set -eu
page=$1
warnings=$(mktemp)
trap 'rm -f "$warnings"' EXIT
MANWIDTH=80 man --warnings -l "$page" 2>"$warnings" | grep -Eq 'trevla +- +convert POV-Ray meshes'
if [ -s "$warnings" ]; then
  cat "$warnings"
  exit 1
fi
