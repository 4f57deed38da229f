#!/bin/sh
# Runs every `../trevla` command of the README's tour, as written, in the
# tour's folder build/tour of a fresh tree with a copy of the examples, and
# checks that each succeeds and prints exactly the lines shown under it as
# comments. The tour's first line must make and enter that folder.
# Usage: check_readme_tour.sh SOURCE_DIR TREVLA_BINARY
set -eu
source=$1
trevla=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$source/examples" "$work/examples"
mkdir -p "$work/build/tour"
ln -s "$trevla" "$work/build/trevla"
first=$(awk '/^## A short tour/ { tour = 1 } tour && /^```sh/ { getline; print; exit }' "$source/README.md")
[ "$first" = "mkdir -p build/tour && cd build/tour" ] || { echo "the tour starts with '$first'"; exit 1; }
# Splits the tour into one file per command: the command, then its lines.
awk -v dir="$work" '
  /^```/ { inside = !inside; next }
  inside && /^\.\.\/trevla / { n++; print > (dir "/command." n); next }
  inside && n && /^#/ { sub(/^# ?/, ""); print > (dir "/expected." n) }
' "$source/README.md"
status=0
count=0
for command in "$work"/command.*; do
  count=$((count + 1))
  n=${command##*.}
  touch "$work/expected.$n"
  if ! (cd "$work/build/tour" && sh "$command" </dev/null >/dev/null 2>"$work/printed.$n"); then
    echo "fails: $(cat "$command")"
    cat "$work/printed.$n"
    status=1
  elif ! diff -u "$work/expected.$n" "$work/printed.$n"; then
    echo "prints other lines: $(cat "$command")"
    status=1
  fi
done
[ "$count" -gt 0 ] || { echo "no tour commands found"; status=1; }
exit $status
