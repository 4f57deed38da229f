#!/bin/sh
# Checks that the source folders form layers: a file may include headers of
# its own folder and of folders on a lower floor, never of a folder on its own
# floor or above. Two folders that include each other are named as well.
# Usage: check_layers.sh SOURCE_DIR
set -eu
cd "$1"

# The floors, lowest first; folders on one line share a floor.
floors='core
parse pool
sqz
scenetext
mesh patches
meshfile
scene
engine
cli frontend'

floorOf() {
    printf '%s\n' "$floors" | awk -v folder="$1" '{ for (i = 1; i <= NF; ++i) if ($i == folder) print NR }'
}

edges=$(grep -rHo '^#include "[a-z_]*/' --include='*.h' --include='*.cpp' \
            core parse pool sqz scenetext mesh patches meshfile scene engine cli frontend |
        sed 's#^\([a-z_]*\)/[^:]*:\#include "\([a-z_]*\)/#\1 \2#' | sort -u)

status=0
for folder in $(printf '%s\n' "$edges" | awk '{ print $1; print $2 }' | sort -u); do
    if [ -z "$(floorOf "$folder")" ]; then
        echo "folder $folder has no floor in $0"
        status=1
    fi
done
[ "$status" -eq 0 ] || exit 1

faults=$(printf '%s\n' "$edges" | while read -r from to; do
    [ "$from" = "$to" ] && continue
    if printf '%s\n' "$edges" | grep -qx "$to $from"; then
        [ "$(printf '%s\n%s\n' "$from" "$to" | sort | head -n 1)" = "$from" ] &&
            echo "folders $from and $to include each other"
    elif [ "$(floorOf "$to")" -ge "$(floorOf "$from")" ]; then
        echo "$from includes $to, which is not on a lower floor:"
        grep -rln "^#include \"$to/" --include='*.h' --include='*.cpp' "$from" | sed 's/^/  /'
    fi
done)
if [ -n "$faults" ]; then
    printf '%s\n' "$faults"
    exit 1
fi
