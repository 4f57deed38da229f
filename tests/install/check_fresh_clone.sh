#!/bin/sh
# Runs the README's first command in a fresh clone of the repository and
# checks that it built trevla and Didodadud and no other program (no test
# suite, no benchmark tool), and that it converted the example.
# Usage: check_fresh_clone.sh SOURCE_DIR WORK_PARENT
set -eu
source=$1
work=$(mktemp -d "$2/fresh-clone.XXXXXX")
trap 'rm -rf "$work"' EXIT
git clone --quiet "$source" "$work/trevla"
cd "$work/trevla"
command=$(sed -n 's/^\(scripts\/[a-z-]*\.sh\) .*/\1/p' README.md | head -n 1)
[ "$command" = scripts/convert-example.sh ] || { echo "the README starts with '$command'"; exit 1; }
if ! "$command" >"$work/log" 2>&1; then
  cat "$work/log"
  exit 1
fi
built=$(find build -type f -perm -u+x ! -path '*/CMakeFiles/*' | sort | tr '\n' ' ')
if [ "$built" != "build/frontend/Didodadud build/trevla " ]; then
  echo "built: $built"
  exit 1
fi
[ -s build/still_life.sqz ] || { echo "build/still_life.sqz was not written"; exit 1; }
