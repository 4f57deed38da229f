#!/bin/sh
# Installs the build into a temporary prefix and checks that every file a
# user needs is in its usual place.
set -eu
build=$1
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
exit $status
