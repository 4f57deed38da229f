#!/bin/sh
# Installs the build into a temporary prefix and checks that every file a
# user needs is in its usual place.
# Usage: check_install.sh BUILD_DIR SOURCE_DIR
set -eu
build=$1
PROJECT_SOURCE=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
status=0
for file in bin/trevla bin/Didodadud share/man/man1/trevla.1 share/doc/trevla/trevla.txt \
            share/applications/didodadud.desktop; do
  if [ ! -f "$prefix/$file" ]; then
    echo "missing: $file"
    status=1
  fi
done
for program in bin/trevla bin/Didodadud; do
  [ -x "$prefix/$program" ] || { echo "not executable: $program"; status=1; }
done
"$prefix/bin/trevla" --version | grep -qx 'trevla 2.1' || { echo "installed trevla does not run"; status=1; }

# The examples come with the manual, and the installed man page's examples
# name them where they are, so they run without the source tree.
examples=$prefix/share/doc/trevla/examples
for scene in "$PROJECT_SOURCE"/examples/*; do
  [ -f "$examples/$(basename "$scene")" ] || { echo "missing: $examples/$(basename "$scene")"; status=1; }
done
page=$prefix/share/man/man1/trevla.1
[ "$(sed -n 's/^E=//p' "$page")" = "$examples" ] || { echo "the installed man page's E is not $examples"; status=1; }
named=$(grep -o '\$E/[A-Za-z0-9_.]*' "$page" | sed 's|^\$E/||' | sort -u)
[ -n "$named" ] || { echo "the installed man page names no example"; status=1; }
for scene in $named; do
  [ -f "$examples/$scene" ] || { echo "the man page names a missing example: $scene"; status=1; }
done
(cd "$prefix" && "$prefix/bin/trevla" -q "$examples/still_life.pov" still_life.sqz && [ -s still_life.sqz ]) ||
  { echo "installed trevla does not convert the installed example"; status=1; }
exit $status
