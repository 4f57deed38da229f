#!/bin/sh
# Runs scripts/install-deps.sh as a user without root and without sudo, for a
# package that is not installed, and checks that it names the package and
# the command that installs it, and fails with status 1.
# Usage: check_install_deps_without_root.sh SOURCE_DIR
set -eu
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
# A copy the other user may read wherever the tree is.
cp "$source/scripts/install-deps.sh" "$work/install-deps.sh"
chmod 755 "$work/install-deps.sh"
# A PATH with what the script needs, and no sudo.
mkdir "$work/bin"
for tool in sh dpkg-query grep id; do
  ln -s "$(command -v "$tool")" "$work/bin/$tool"
done
package=trevla-no-such-package
run() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=65534 --regid=65534 --clear-groups env PATH="$work/bin" "$@"
  else
    env PATH="$work/bin" "$@"
  fi
}
status=0
run sh "$work/install-deps.sh" "$package" >"$work/out" 2>&1 || status=$?
[ "$status" -eq 1 ] || { echo "status $status, not 1"; cat "$work/out"; exit 1; }
grep -qx "Missing packages: $package" "$work/out" || { echo "the package is not named:"; cat "$work/out"; exit 1; }
grep -qx "Install them as root with: apt-get install $package" "$work/out" ||
  { echo "the command is not given:"; cat "$work/out"; exit 1; }
