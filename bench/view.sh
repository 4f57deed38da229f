#!/bin/bash
# Times Didodadud's 3D view on the generated 1M-triangle torus: from Go to
# the first frame of the model on screen (its coarse model) and to the first
# frame of the full model, against the wall time of the same conversion by
# trevla on the command line, and the frames per second while the model is
# dragged and at rest. Each pair runs the window and the
# command once, the order within a pair alternating, so a slow spell of the
# machine falls on both alike; medians are reported. The window runs on an
# X server of its own (xvfb-run) with Mesa's software renderer.
#
# Usage: bench/view.sh [--pairs N] [--smooth] [BUILD_DIR]
#   --pairs N   pairs of runs (5 unless given)
#   --smooth    the torus of smooth triangles instead of flat ones
#   BUILD_DIR   the build folder (build unless given); its trevla,
#               bench/generate_mesh and bench/view_timing are built first
set -eu
cd "$(dirname "$0")/.."

pairs=5
kind=flat
while [ $# -gt 0 ]; do
    case $1 in
        --pairs) pairs=${2:?}; shift ;;
        --smooth) kind=smooth ;;
        -*) sed -n '/^# Usage/,/^set/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2 ;;
        *) break ;;
    esac
    shift
done
build=${1:-build}
cmake --build "$build" --target trevla generate_mesh view_timing >/dev/null

tmp=$(mktemp -d "${TMPDIR:-/tmp}/view_bench.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
mkdir -m 700 "$tmp/runtime"
"$build/bench/generate_mesh" 1000000 "$kind" >"$tmp/torus.pov"

median() {
    sort -g | awk '{ v[NR] = $1 }
        END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# The command line's wall time in seconds, appended to $tmp/cli.
cli_run() {
    local start end
    start=$(date +%s.%N)
    "$build/trevla" -y "$tmp/torus.pov" "$tmp/cli.sqz" >/dev/null 2>&1
    end=$(date +%s.%N)
    echo "$end - $start" | bc >>"$tmp/cli"
}

# One line of the window's figures, appended to $tmp/window.
window_run() {
    xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$tmp/runtime" \
        "$build/bench/view_timing" "$tmp/torus.pov" 2>/dev/null >"$tmp/last"
    head -n 1 "$tmp/last" >"$tmp/renderer"
    tail -n 1 "$tmp/last" >>"$tmp/window"
}

start_load=$(cut -d' ' -f1 /proc/loadavg)
for ((i = 0; i < pairs; i++)); do
    if ((i % 2 == 0)); then
        cli_run
        window_run
    else
        window_run
        cli_run
    fi
done
end_load=$(cut -d' ' -f1 /proc/loadavg)

# figure NAME: the median of NAME=VALUE over the window's runs.
figure() {
    tr ' ' '\n' <"$tmp/window" | sed -n "s/^$1=//p" | median
}

cli=$(median <"$tmp/cli")
first=$(figure first_frame)
full=$(figure first_full_frame)
busy=$(awk -v l="$start_load" 'BEGIN { print (l > 0.5) ? " (busy machine)" : "" }')
echo "load average: $start_load at the start, $end_load at the end$busy; $pairs pairs, medians"
echo "mesh: 1M $kind triangles; the window's frames drawn by $(sed 's/^renderer: //' "$tmp/renderer")"
awk -v c="$cli" -v f="$first" -v w="$full" 'BEGIN {
    printf "command line wall s: %.3f\n", c
    printf "window, Go to the first frame s: %.3f (%.2f times the command line)\n", f, f / c
    printf "window, Go to the first frame of the full model s: %.3f (%.2f times)\n", w, w / c }'
echo "while dragging: $(figure drag_fps) frames/s ($(sort "$tmp/window" | sed -n 's/.*drag_frame=\([a-z]*\).*/\1/p' | sort -u | tr '\n' ' ')model)"
echo "full model after the drag ends s: $(figure after_drag)"
echo "at rest, full model: $(figure rest_fps) frames/s"
