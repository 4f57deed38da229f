#!/bin/bash
# Tells what an option or an input costs: one trevla binary runs two
# conversions, A and B, in pairs, the order within a pair alternating (A
# first, then B first, ...), so that a slow spell of the machine falls on
# both alike. Every run writes to /dev/null; its CPU time (user + system) and
# peak resident memory come from /usr/bin/time.
#
# Usage: bench/pair_options.sh [--pairs N] TREVLA -- ARGS_A -- ARGS_B
#   ARGS_A, ARGS_B  trevla's options, input and transformations for A and B,
#                   without an output name
#   --pairs N       pairs of runs (9 unless given)
#
# Prints the median CPU time and the median peak memory of A and of B and
# B's as a multiple of A's. The 1-minute load average is shown at the start
# and at the end; above 0.5 at the start the figures are marked as taken on a
# busy machine. Example, what --smooth costs:
#   bench/pair_options.sh build/trevla -- flat.pov -- --smooth flat.pov
set -eu

timer=/usr/bin/time
pairs=9

usage() {
    sed -n '8,12p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

if [ "${1-}" = --pairs ]; then
    [ $# -ge 2 ] || usage
    pairs=$2
    shift 2
fi
case $pairs in
    '' | *[!0-9]* | 0) echo "$0: --pairs wants a whole number above 0" >&2; exit 2 ;;
esac
[ $# -ge 3 ] && [ "$2" = -- ] || usage
bin=$1
shift 2
a=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    a+=("$1")
    shift
done
[ $# -ge 2 ] || usage
shift
b=("$@")
[ -x "$bin" ] || { echo "$0: $bin is not an executable file" >&2; exit 2; }
[ -x "$timer" ] || { echo "$0: $timer is missing; install it (Debian package: time)" >&2; exit 1; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/pair_options.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
cp "$bin" "$tmp/trevla"

median() {
    sort -n | awk '{ v[NR] = $1 }
        END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# timed_run NAME ARGS...: appends "cpu rss" to $tmp/NAME.runs
timed_run() {
    name=$1
    shift
    if ! "$timer" -f '%U %S %M' -o "$tmp/time" "$tmp/trevla" "$@" </dev/null >/dev/null 2>&1; then
        echo "$0: the run failed: trevla $*" >&2
        exit 1
    fi
    tail -n 1 "$tmp/time" | awk '{ printf "%.3f %s\n", $1 + $2, $3 }' >>"$tmp/$name.runs"
}

start_load=$(cut -d' ' -f1 /proc/loadavg)
"$tmp/trevla" -q "${a[@]}" </dev/null >/dev/null 2>&1 || true
"$tmp/trevla" -q "${b[@]}" </dev/null >/dev/null 2>&1 || true
for ((i = 0; i < pairs; i++)); do
    if ((i % 2 == 0)); then
        timed_run a "${a[@]}"
        timed_run b "${b[@]}"
    else
        timed_run b "${b[@]}"
        timed_run a "${a[@]}"
    fi
done
end_load=$(cut -d' ' -f1 /proc/loadavg)

a_cpu=$(cut -d' ' -f1 "$tmp/a.runs" | median)
b_cpu=$(cut -d' ' -f1 "$tmp/b.runs" | median)
a_rss=$(cut -d' ' -f2 "$tmp/a.runs" | median)
b_rss=$(cut -d' ' -f2 "$tmp/b.runs" | median)
busy=$(awk -v l="$start_load" 'BEGIN { print (l > 0.5) ? " (busy machine)" : "" }')
echo "load average: $start_load at the start, $end_load at the end$busy; $pairs pairs, medians"
echo "A: trevla ${a[*]}"
echo "B: trevla ${b[*]}"
awk -v ac="$a_cpu" -v bc="$b_cpu" -v ar="$a_rss" -v br="$b_rss" 'BEGIN {
    printf "CPU s: A %.3f, B %.3f, B/A %.2f\n", ac, bc, bc / ac
    printf "peak MiB: A %.1f, B %.1f, B/A %.2f\n", ar / 1024, br / 1024, br / ar }'
