#!/bin/bash
# Runs two trevla binaries on the same inputs with the same options and
# reports every run where they differ: in the bytes written, in the messages
# on standard error or in the exit status. Meant for changes that must not
# change what trevla does, such as a rework of its insides: build the old
# binary, keep a copy, build the new one, compare.
#
# Usage: bench/compare_outputs.sh OLD NEW
#   OLD, NEW  two trevla binaries, e.g. /tmp/trevla-base build/trevla
#
# The inputs are the files of examples/, a few meshes of build/bench-data/
# (100000 and 30000 triangles, made by bench/run.sh; a missing one is skipped
# with a note), small PLY, OFF and glTF files and faulty files made here,
# and SQZ files that OLD writes from the examples. Every case runs twice:
# once writing to standard output and once writing a named output file
# (with -y), whose contents are compared too. Each difference is shown with
# its command and the start of a diff; the last line says
# "N runs compared, M differ". Exit status 0 when nothing differs, 1 when
# something does, 2 on wrong use.
#
# Both binaries run in the same scratch folder with the same relative file
# names, and both are called as "trevla", so messages that name a file or the
# program come out alike. The scratch folder is removed at the end.
set -eu

usage() {
    echo "Usage: $0 OLD NEW" >&2
    exit 2
}
[ $# -eq 2 ] || usage

absolute() {
    case $1 in
        /*) printf '%s\n' "$1" ;;
        *) printf '%s\n' "$PWD/$1" ;;
    esac
}
old=$(absolute "$1")
new=$(absolute "$2")
for bin in "$old" "$new"; do
    if [ ! -f "$bin" ] || [ ! -x "$bin" ]; then
        echo "$0: $bin is not an executable file" >&2
        exit 2
    fi
done

root=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/compare_outputs.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
trap 'exit 2' HUP INT TERM

# $tmp/work is the working folder of every run; the binaries are reached
# through $tmp/old-bin and $tmp/new-bin on PATH so both see argv[0] "trevla".
work=$tmp/work
mkdir "$work" "$tmp/old-bin" "$tmp/new-bin" "$tmp/old" "$tmp/new"
ln -s "$old" "$tmp/old-bin/trevla"
ln -s "$new" "$tmp/new-bin/trevla"
ln -s "$root/examples" "$work/examples"
ln -s "$root/build/bench-data" "$work/data"
mkdir "$work/small" "$work/faulty" "$work/sqz"
cd "$work"

# ---- small inputs ----------------------------------------------------------

# Two triangles in ASCII PLY, with a comment line.
cat > small/square.ply <<'EOF'
ply
format ascii 1.0
comment two triangles of a square, one corner raised
element vertex 4
property float x
property float y
property float z
element face 2
property list uchar int vertex_indices
end_header
0 0 0
1 0 0
1 1 0
0 1 0.5
3 0 1 2
3 0 2 3
EOF

# A quad (split into a fan by the reader) and a triangle in OFF.
cat > small/quad.off <<'EOF'
OFF
# a quad and a triangle above it
5 2 0
0 0 0
1 0 0
1 1 0
0 1 0
0.5 0.5 1
4 0 1 2 3
3 0 1 4
EOF

# One indexed triangle in glTF with its buffer in a data: URI: three float
# positions (0,0,0) (1,0,0) (0,1,0), then the 16-bit indices 0 1 2 and two
# bytes of padding, 44 bytes in all.
cat > small/triangle.gltf <<'EOF'
{
  "asset": { "version": "2.0" },
  "scene": 0,
  "scenes": [ { "nodes": [ 0 ] } ],
  "nodes": [ { "mesh": 0, "translation": [ 0, 0, 2 ] } ],
  "meshes": [ { "primitives": [ { "attributes": { "POSITION": 0 }, "indices": 1 } ] } ],
  "buffers": [ { "byteLength": 44, "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAABAAIAAAA=" } ],
  "bufferViews": [
    { "buffer": 0, "byteOffset": 0, "byteLength": 36 },
    { "buffer": 0, "byteOffset": 36, "byteLength": 6 }
  ],
  "accessors": [
    { "bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
      "min": [ 0, 0, 0 ], "max": [ 1, 1, 0 ] },
    { "bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR" }
  ]
}
EOF

# Inputs whose names do not tell their format, for --from.
cp examples/gem.obj small/gem.txt
cp examples/still_life.pov small/still_life.txt

# ---- faulty inputs ---------------------------------------------------------

printf 'v 0 0 0\nv 1 0 0\nv 0 1.5x 0\nf 1 2 3\n' > faulty/bad-number.obj
printf 'ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nend_header\n0\n1\n2\n' > faulty/bad-header.ply
printf 'OFF\n4 1 0\n0 0 0\n1 0 0\n1 1\n' > faulty/short.off
printf '{ "asset": { "version": "2.0" }, this is not JSON\n' > faulty/not-json.gltf
printf 'mesh {\n  triangle { <0, 0, 0>, <1, 0, 0> <0, 1, 0> }\n  triangle { <0, 0, 0>, <1, 0, 0>, <0, 1 0> }\n' > faulty/syntax.pov
for ext in obj stl ply off gltf pov; do
    : > "faulty/empty.$ext"
done
# A binary STL cut inside its 19th triangle (80 bytes of header, a count,
# then 50 bytes a triangle), and a GLB cut inside its JSON or buffer.
if [ -f data/torus-100000-flat.stl ]; then
    dd if=data/torus-100000-flat.stl of=faulty/cut.stl bs=1000 count=1 2>/dev/null
fi
if [ -f data/torus-30000-flat.glb ]; then
    dd if=data/torus-30000-flat.glb of=faulty/cut.glb bs=700 count=1 2>/dev/null
fi

# ---- SQZ inputs, written by OLD --------------------------------------------

make_sqz() { # output, then trevla's arguments
    out=$1
    shift
    if ! PATH=$tmp/old-bin:$PATH trevla -q "$@" > "$out" 2>"$tmp/make.err" </dev/null; then
        echo "$0: OLD could not write $out:" >&2
        cat "$tmp/make.err" >&2
        exit 2
    fi
}
make_sqz sqz/still_life.sqz examples/still_life.pov        # SQZ1
make_sqz sqz/still_life-x.sqz -x examples/still_life.pov   # SQZ3
make_sqz sqz/patches.sqz -b examples/patches.pov           # SQZ2
make_sqz sqz/dish.sqz examples/dish.pov
# An SQZ3 record ends without a line break, so the next record's magic
# continues its last line.
cat sqz/still_life-x.sqz sqz/still_life.sqz sqz/patches.sqz > sqz/mixed.sqz
cp sqz/still_life.sqz sqz/still_life.dat

# ---- running and comparing -------------------------------------------------

runs=0
differ=0
pass=stdout        # stdout, or file: add -y and an output name to every run
stdin=/dev/null    # what the runs read on standard input

faulty_files=$(echo faulty/*)

# Options, input and transformations are lists of words without blanks;
# they are split on blanks (file name patterns are off, see set -f below).
set -f

# run_side old|new OPTIONS INPUT OUTPUT TRANSFORMATIONS
# Leaves the exit status in status_old or status_new, and the output file,
# when one was named and written, in $tmp/old/file or $tmp/new/file.
# (Every process started counts on a busy machine: files are removed only
# when they exist, and the status is kept in the shell.)
run_side() {
    if [ -e "$tmp/$1/file" ]; then rm "$tmp/$1/file"; fi
    if [ -n "$4" ] && [ -e "$4" ]; then rm "$4"; fi
    status=0
    # The words are split on purpose (and an empty one drops out).
    # shellcheck disable=SC2086
    PATH=$tmp/$1-bin:$PATH trevla $2 $3 $4 $5 \
        < "$stdin" > "$tmp/$1/stdout" 2> "$tmp/$1/stderr" || status=$?
    if [ "$1" = old ]; then
        status_old=$status
    else
        status_new=$status
    fi
    if [ -n "$4" ] && [ -e "$4" ]; then
        mv "$4" "$tmp/$1/file"
    fi
}

# differs PART: whether old/PART and new/PART differ; two empty or missing
# files are equal without running cmp.
differs() {
    if [ ! -s "$tmp/old/$1" ] && [ ! -s "$tmp/new/$1" ]; then
        [ -e "$tmp/old/$1" ] && [ ! -e "$tmp/new/$1" ] && return 0
        [ ! -e "$tmp/old/$1" ] && [ -e "$tmp/new/$1" ] && return 0
        return 1
    fi
    ! cmp -s "$tmp/old/$1" "$tmp/new/$1" 2>/dev/null
}

show_diff() { # part
    echo "  $1 differs ($(cmp "old/$1" "new/$1" 2>&1 | sed 's/^.* differ: //'))"
    diff -u "old/$1" "new/$1" | sed -n '3,22p' | sed 's/^/    /'
}

# case_ OPTIONS INPUT [TRANSFORMATIONS]
case_() {
    opts=$1
    input=$2
    trans=${3-}
    output=
    if [ "$pass" = file ]; then
        opts="-y $opts"
        case " $opts " in
            *" -p "* | *" -p2 "*) output=result.inc ;;
            *) output=result.sqz ;;
        esac
    fi
    runs=$((runs + 1))
    run_side old "$opts" "$input" "$output" "$trans"
    run_side new "$opts" "$input" "$output" "$trans"

    parts=
    if [ "$status_old" != "$status_new" ]; then
        parts=status
    fi
    for part in stdout stderr file; do
        if differs "$part"; then
            parts="$parts $part"
        fi
    done
    [ -n "$parts" ] || return 0

    differ=$((differ + 1))
    # The command as it ran: the words joined by single blanks.
    # shellcheck disable=SC2086,SC2116
    line=$(echo trevla $opts $input $output $trans)
    if [ "$stdin" != /dev/null ]; then
        line="$line < $stdin"
    fi
    echo "DIFFERS: $line"
    (
        cd "$tmp"
        for part in $parts; do
            case $part in
                status) echo "  exit status: old $status_old, new $status_new" ;;
                file)
                    if [ ! -e old/file ]; then
                        echo "  file: only NEW wrote $output"
                    elif [ ! -e new/file ]; then
                        echo "  file: only OLD wrote $output"
                    else
                        show_diff file
                    fi
                    ;;
                *) show_diff "$part" ;;
            esac
        done
    )
    echo
}

# Transformations: they go after the file names.
t1="-s2 -t1,2,3 -swapxy -c -b-"
t2="-r0.5,0,0,0,0,1,0 -cb -b3"
t3="-swapzz -s-1.5 -b+"

mesh_cases() { # input
    for o in "" -x -o -o0.1 -p -p2 -e -e0.01 -r3 -r0 -d -u -q \
        "-p2 -o -r2" "-x -e -d" "-p -e0.5 -d" "-x -u -r1"; do
        case_ "$o" "$1"
    done
    for t in "$t1" "$t2" "$t3"; do
        case_ "" "$1" "$t"
    done
    case_ -p "$1" "$t1"
    case_ "-u -x" "$1" "$t2"
    case_ "-p2 -r2" "$1" "$t3"
}

pov_cases() { # input
    mesh_cases "$1"
    case_ -m "$1"
    case_ "-m -x" "$1"
    case_ "-m -p2" "$1" "$t1"
}

sqz_cases() { # input
    for o in "" -x -p -p2 -o -n -n5 -e0.01 -r3 -d -u -q \
        "-p2 -o -r2" "-x -e -d" "-n -p2" "-n -x"; do
        case_ "-c $o" "$1"
    done
    case_ -c "$1" "$t1"
    case_ "-c -p" "$1" "$t2"
    case_ "-c -u" "$1" "$t3"
}

patch_cases() { # SQZ2 or POV-Ray input, then -c for SQZ
    for o in "" -p -p2 -u -x -q -r2; do
        case_ "$2 -b $o" "$1"
    done
    case_ "$2 -b" "$1" "$t1"
    case_ "$2 -b -u" "$1" "$t2"
    case_ "$2 -b -p" "$1" "$t3"
}

big_cases() { # input
    if [ ! -f "$1" ]; then
        echo "$0: $1 is missing, skipped" >&2
        return 0
    fi
    case_ "" "$1"
    case_ -x "$1"
    case_ -p2 "$1"
    case_ "-e0.01 -d" "$1"
    case_ "" "$1" "$t1"
}

matrix() {
    for f in examples/still_life.pov examples/dish.pov examples/scan.pov; do
        pov_cases "$f"
    done
    for f in examples/gem.obj small/square.ply small/quad.off small/triangle.gltf; do
        mesh_cases "$f"
    done
    case_ --from=obj small/gem.txt
    case_ "--from=obj -x" small/gem.txt "$t2"
    case_ "--from=pov -p2" small/still_life.txt
    case_ --from=sqz sqz/still_life.dat
    case_ "--from=sqz -p" sqz/still_life.dat
    case_ --from=ply small/quad.off

    for f in sqz/still_life.sqz sqz/still_life-x.sqz sqz/dish.sqz sqz/mixed.sqz; do
        sqz_cases "$f"
    done
    patch_cases examples/patches.pov ""
    patch_cases sqz/patches.sqz -c
    case_ -c sqz/patches.sqz
    case_ "-c -p" sqz/patches.sqz

    # Read from standard input.
    stdin=examples/still_life.pov
    case_ "" -i
    case_ -x -i "$t1"
    stdin=sqz/mixed.sqz
    case_ -c -i
    case_ "-c -p" -i
    stdin=/dev/null

    # Inputs of the wrong kind for the options: trevla hints at the option.
    case_ "" examples/patches.pov
    case_ -b examples/still_life.pov
    case_ "" sqz/still_life.sqz
    case_ -c examples/still_life.pov
    case_ -o examples/still_life.pov "$t1"

    for f in $faulty_files; do
        case_ "" "$f"
        case_ -q "$f"
    done
    case_ "" missing.pov

    for f in data/torus-100000-flat.pov data/torus-100000-smooth.pov \
        data/torus-100000-flat.obj data/torus-100000-smooth.obj \
        data/torus-100000-flat.stl data/torus-30000-flat.glb; do
        big_cases "$f"
    done
    case_ -o data/torus-100000-smooth.pov
    case_ -o data/torus-100000-smooth.obj
}

# Command lines trevla refuses, and the informative options; once only, as
# they write no file.
usage_cases() {
    case_ "" ""
    case_ --help ""
    case_ --version ""
    case_ -h ""
    case_ "" examples/still_life.pov "result.sqz -x"
    case_ "" examples/still_life.pov "-s 2"
    case_ "" examples/still_life.pov -s0,5
    case_ "" examples/still_life.pov -
    case_ "" examples/still_life.pov -q
    case_ -s2 examples/still_life.pov
    case_ "-e 0.001" examples/still_life.pov
    case_ "-r 3" examples/still_life.pov
    case_ -e0.01x examples/still_life.pov
    case_ "--from obj" examples/gem.obj
    case_ --from=xyz examples/gem.obj
    case_ -b10 examples/patches.pov
    case_ -r1.57,0,0,0,0,1,0 examples/still_life.pov
}

pass=stdout
usage_cases
matrix
pass="file"
matrix

echo "$runs runs compared, $differ differ"
[ "$differ" -eq 0 ]
