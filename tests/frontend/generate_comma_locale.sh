#!/bin/sh
# Compiles the German locale, whose decimal point is a comma, into the given
# folder, for a process started with LOCPATH set to it. Machines often lack
# it, and installing it system-wide needs root; localedef into a folder of
# the build does not. Needs the sources of the "locales" package.
set -eu
folder=$1
[ -f "$folder/de_DE.UTF-8/LC_NUMERIC" ] && exit 0
mkdir -p "$folder"
localedef -i de_DE -f UTF-8 "$folder/de_DE.UTF-8"
