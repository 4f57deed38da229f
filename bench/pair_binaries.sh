#!/bin/bash
# Tells whether a new trevla binary converts as fast as an old one. Both run
# the same conversion in pairs, the order within a pair alternating (OLD
# first, then NEW first, ...), so that a slow spell of the machine falls on
# both alike. Every run writes to /dev/null, and its CPU time (user +
# system), wall time and peak resident memory come from /usr/bin/time.
#
# Usage:
#   bench/pair_binaries.sh [--pairs N] OLD NEW -- ARGS...
#       time "OLD ARGS..." against "NEW ARGS..."
#   bench/pair_binaries.sh [--pairs N] --self OLD -- ARGS...
#       time OLD against itself: the noise that a comparison has to beat
#   bench/pair_binaries.sh [--pairs N] [--size S] --suite OLD NEW
#       the standard cases on build/bench-data/torus-S-*.{pov,obj,stl,glb}
#       (S is 1000000 unless given), to SQZ1 and with -x to SQZ3, and OLD
#       against itself on the flat POV-Ray mesh; one line per case
#
#   --pairs N  pairs of runs per case (15 unless given)
#
# ARGS are trevla's options, input and transformations; leave out the output
# name, as the result goes to standard output (/dev/null). Relative input
# names are taken from the current folder. Example:
#   bench/pair_binaries.sh /tmp/trevla-base build/trevla -- -x build/bench-data/torus-1000000-flat.pov
#
# Each case prints the median CPU time of OLD and NEW, the change of NEW's
# median against OLD's ("+0.8%" is 0.8% slower), the median wall times and
# each binary's largest peak RSS. The 1-minute load average is shown at the
# start and at the end; above 0.5 at the start the figures are marked as
# taken on a busy machine. Both binaries are copied to a scratch folder
# first, so a rebuild during the run does not swap one of them; each gets one
# untimed run first to bring the input into the file cache.
set -eu

timer=/usr/bin/time
pairs=15
size=1000000
mode=pair

usage() {
    sed -n '8,18p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

while [ $# -gt 0 ]; do
    case $1 in
        --pairs)
            [ $# -ge 2 ] || usage
            pairs=$2
            shift 2
            ;;
        --pairs=*) pairs=${1#--pairs=}; shift ;;
        --size)
            [ $# -ge 2 ] || usage
            size=$2
            shift 2
            ;;
        --size=*) size=${1#--size=}; shift ;;
        --self) mode=self; shift ;;
        --suite) mode=suite; shift ;;
        --help | -h) usage ;;
        -*) echo "$0: unknown option $1" >&2; usage ;;
        *) break ;;
    esac
done
case $pairs in
    '' | *[!0-9]* | 0) echo "$0: --pairs wants a whole number above 0" >&2; exit 2 ;;
esac

case $mode in
    pair)
        if [ $# -lt 3 ] || [ "$3" != -- ]; then usage; fi
        old=$1 new=$2
        shift 3
        ;;
    self)
        if [ $# -lt 2 ] || [ "$2" != -- ]; then usage; fi
        old=$1 new=$1
        shift 2
        ;;
    suite)
        [ $# -eq 2 ] || usage
        old=$1 new=$2
        shift 2
        ;;
esac
if [ "$mode" != suite ] && [ $# -eq 0 ]; then
    echo "$0: give trevla's arguments after --" >&2
    exit 2
fi
for bin in "$old" "$new"; do
    if [ ! -f "$bin" ] || [ ! -x "$bin" ]; then
        echo "$0: $bin is not an executable file" >&2
        exit 2
    fi
done
if [ ! -x "$timer" ]; then
    echo "$0: $timer is missing; install it (Debian package: time)" >&2
    exit 1
fi

root=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/pair_binaries.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
trap 'exit 2' HUP INT TERM
cp "$old" "$tmp/old"
cp "$new" "$tmp/new"
# For the noise of OLD against itself, a second copy of OLD.
cp "$old" "$tmp/old-again"

load() {
    cut -d' ' -f1 /proc/loadavg
}

# median: the median of the numbers on standard input, one a line.
median() {
    sort -n | awk '{ v[NR] = $1 }
        END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# timed_run BINARY ARGS...: appends "wall cpu rss" to $tmp/BINARY-NAME.runs
timed_run() {
    bin=$1
    shift
    if ! "$timer" -f '%e %U %S %M' -o "$tmp/time" "$bin" "$@" \
        < /dev/null > /dev/null 2> /dev/null; then
        echo "$0: the run failed: trevla $*" >&2
        echo "  (run it by hand to see its messages)" >&2
        exit 1
    fi
    # A failing command puts a line of its own before the figures; the
    # figures are the last line.
    tail -n 1 "$tmp/time" | awk '{ printf "%s %.3f %s\n", $1, $2 + $3, $4 }' \
        >> "$tmp/$(basename "$bin").runs"
}

# measure A B ARGS...: runs copies A and B (names in $tmp) in pairs and sets
# a_cpu b_cpu a_wall b_wall a_rss b_rss (medians; RSS the largest, in KiB)
# and change (B's median CPU time against A's, in percent with its sign).
measure() {
    a=$tmp/$1
    b=$tmp/$2
    shift 2
    rm -f "$a.runs" "$b.runs"
    # Untimed first runs: the input comes into the file cache, and a
    # conversion that fails stops the script before any timing.
    for bin in "$a" "$b"; do
        if ! "$bin" "$@" < /dev/null > /dev/null 2> "$tmp/messages"; then
            echo "$0: the run failed: trevla $*" >&2
            sed 's/^/  /' "$tmp/messages" >&2
            exit 1
        fi
    done
    i=1
    while [ "$i" -le "$pairs" ]; do
        if [ $((i % 2)) -eq 1 ]; then
            timed_run "$a" "$@"
            timed_run "$b" "$@"
        else
            timed_run "$b" "$@"
            timed_run "$a" "$@"
        fi
        i=$((i + 1))
    done
    a_wall=$(cut -d' ' -f1 "$a.runs" | median)
    b_wall=$(cut -d' ' -f1 "$b.runs" | median)
    a_cpu=$(cut -d' ' -f2 "$a.runs" | median)
    b_cpu=$(cut -d' ' -f2 "$b.runs" | median)
    a_rss=$(cut -d' ' -f3 "$a.runs" | sort -n | tail -n 1)
    b_rss=$(cut -d' ' -f3 "$b.runs" | sort -n | tail -n 1)
    change=$(awk -v a="$a_cpu" -v b="$b_cpu" 'BEGIN {
        if (a <= 0) { print "n/a"; exit }
        printf "%+.1f%%\n", (b / a - 1) * 100 }')
}

mib() {
    awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'
}

start_load=$(load)
busy=no
if awk -v l="$start_load" 'BEGIN { exit !(l > 0.5) }'; then
    busy=yes
fi
echo "load average at start: $start_load"
if [ "$busy" = yes ]; then
    echo "busy machine: the load average is above 0.5, the times are noisy"
fi
echo "pairs of runs per case: $pairs"
echo

case $mode in
    pair | self)
        second=new
        label="NEW"
        if [ "$mode" = self ]; then
            second="old-again"
            label="OLD2"
        fi
        measure old "$second" "$@"
        echo "trevla $*"
        printf '  %-5s cpu %7.3f s  wall %7.3f s  peak RSS %8s MiB  (%s)\n' \
            OLD "$a_cpu" "$a_wall" "$(mib "$a_rss")" "$old"
        printf '  %-5s cpu %7.3f s  wall %7.3f s  peak RSS %8s MiB  (%s)\n' \
            "$label" "$b_cpu" "$b_wall" "$(mib "$b_rss")" "$new"
        echo "  $label/OLD median CPU time: $change"
        ;;
    suite)
        data=$root/build/bench-data
        flat=torus-$size-flat
        smooth=torus-$size-smooth
        printf '%-26s %9s %9s %8s %9s %9s %9s %9s\n' case "OLD cpu" "NEW cpu" change \
            "OLD wall" "NEW wall" "OLD MiB" "NEW MiB"
        suite_case() { # title, copy name of the second binary, trevla's arguments
            title=$1
            second=$2
            shift 2
            input=
            for word in "$@"; do
                input=$word
            done
            if [ ! -f "$input" ]; then
                printf '%-26s skipped: %s is missing\n' "$title" "$input"
                return 0
            fi
            measure old "$second" "$@"
            printf '%-26s %7.3f s %7.3f s %8s %7.3f s %7.3f s %9s %9s\n' "$title" \
                "$a_cpu" "$b_cpu" "$change" "$a_wall" "$b_wall" "$(mib "$a_rss")" "$(mib "$b_rss")"
        }
        suite_case "pov -> SQZ1" new "$data/$flat.pov"
        suite_case "obj -> SQZ1" new "$data/$flat.obj"
        suite_case "stl -> SQZ1" new "$data/$flat.stl"
        suite_case "glb -> SQZ1" new "$data/$flat.glb"
        suite_case "pov -> SQZ3 (-x)" new -x "$data/$flat.pov"
        suite_case "smooth pov -> SQZ3 (-x)" new -x "$data/$smooth.pov"
        suite_case "noise: OLD vs OLD, pov" old-again "$data/$flat.pov"
        echo "(in the noise line the NEW columns are those of a second copy of OLD)"
        ;;
esac

echo
echo "load average at end: $(load)"
if [ "$busy" = yes ]; then
    echo "taken on a busy machine"
fi
