#!/bin/bash
# Measures trevla against other mesh converters on generated torus meshes and
# prints one report: every run's median CPU time (user + system) and wall time
# over interleaved repetitions (each round runs every command of a mesh once,
# in the same order), its throughput, peak memory and output size, and our
# runs' CPU-time ratios against each peer and against reading the file.
# It builds its tools, installs the peers when missing and keeps the meshes
# in build/bench-data/.
#
# Usage: bench/run.sh [--quick] [--reps N] [--growth] [--write FILE] [--busy] [--note TEXT]
#   --quick       small meshes (10k and 30k triangles) and 2 rounds, to try it out
#   --reps N      rounds of every command (default 5)
#   --growth      also time scene -> SQZ1 on a 4M-triangle flat mesh
#   --write FILE  also write the report, with the date and the machine, to FILE;
#                 only when the machine was quiet: a one-minute load average of at
#                 most 0.5 at the start, and other processes' CPU time during the
#                 run under 10% of one core
#   --busy        write FILE even so, every figure marked as taken on a busy machine
#   --note TEXT   a line about the conditions of the run, put under the machine line
set -eu
cd "$(dirname "$0")/.."

data=build/bench-data
out=$data/out
trevla=build/trevla
generator=build/bench/generate_mesh
converter=build/bench/convert_mesh
peers="assimp-utils openctm-tools draco povray zstd time gzip"

reps=5
sizes="100000 1000000"
povray_sizes="100000 300000"
growth_size=4000000
crowded_sizes="10000 100000"
growth=no
write_to=""
busy=no
note=""

usage() {
  sed -n '/^# Usage/,/^set/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2
  exit 1
}

parse_options() {
  while [ $# -gt 0 ]; do
    case $1 in
      --quick) sizes="10000 30000" povray_sizes="10000 30000" crowded_sizes="3000 10000"
               growth_size=100000 reps=2 ;;
      --reps) reps=${2:?}; shift ;;
      --growth) growth=yes ;;
      --write) write_to=${2:?}; shift ;;
      --busy) busy=yes ;;
      --note) note=${2:?}; shift ;;
      *) usage ;;
    esac
    shift
  done
}

say() { echo "bench: $*" >&2; }

# --- tools, peers and meshes -------------------------------------------------

build_tools() {
  say "building trevla and the mesh tools"
  [ -f build/CMakeCache.txt ] || cmake -S . -B build -G Ninja >/dev/null
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build --target trevla generate_mesh convert_mesh >/dev/null
}

install_peers() {
  scripts/install-deps.sh $peers
}

# Makes FILE with the given command unless it is newer than its source.
make_file() {
  local file=$1 source=$2
  shift 2
  [ -s "$file" ] && [ "$file" -nt "$source" ] && return
  say "writing $file"
  "$@" >"$file.part" && mv "$file.part" "$file"
}

# Prints the scene file of the torus of N triangles of KIND, writing it first.
scene_file() {
  local file=$data/torus-$1-$2.pov
  make_file "$file" "$generator" "$generator" "$1" "$2"
  echo "$file"
}

# Prints the file of the same mesh in FORMAT (obj, stl, glb), writing it first.
peer_file() {
  local scene=$1 format=$2 file=${1%.pov}.$2
  make_file "$file" "$scene" "$converter" "$format" <"$scene"
  echo "$file"
}

triangles_in() { head -n 1 "$1" | awk '{ print $2 }'; }

# --- running and timing ------------------------------------------------------

# Each run has a label; these hold its command, input, output and mesh.
declare -A command input output triangles
declare -a order all_labels
samples=$out/samples

# Registers a run: LABEL INPUT OUTPUT COMMAND... (OUTPUT "-" for none).
add_run() {
  local label=$1
  input[$label]=$2
  output[$label]=$3
  shift 3
  command[$label]="$*"
  order+=("$label")
  all_labels+=("$label")
}

# Runs LABEL's command once and appends "label cpu wall rss" to the samples,
# or "label fail" when it fails. The shell's own timer counts CPU time to the
# millisecond (GNU time only to the hundredth); GNU time gives the peak
# memory. The CPU cost of starting a program under GNU time is taken off.
time_once() {
  local label=$1 argv TIMEFORMAT='%3U %3S %3R'
  read -ra argv <<<"${command[$label]}"
  if { time /usr/bin/time -f %M -o "$out/rss" "${argv[@]}" >/dev/null 2>>"$out/log"; } 2>"$out/timing"; then
    echo "$(cat "$out/timing") $(tail -n 1 "$out/rss")" | awk -v l="$label" -v start="$start_cost" '{
      cpu = $1 + $2 - start
      printf "%s %.3f %.3f %d\n", l, (cpu > 0.001 ? cpu : 0.001), $3, $4 }' >>"$samples"
  else
    echo "$label fail" >>"$samples"
  fi
}

# Sets start_cost to the median CPU seconds of starting `true` under GNU
# time, taken off every run's CPU time.
measure_start_cost() {
  start_cost=0
  add_run start - - true
  local saved=$reps
  reps=11
  run_rounds
  reps=$saved
  start_cost=$(cpu_of start)
}

# Runs every registered run REPS times, one round after another.
run_rounds() {
  local round label
  for round in $(seq "$reps"); do
    say "round $round of $reps (${#order[@]} runs)"
    for label in "${order[@]}"; do
      time_once "$label"
    done
  done
  order=()
}

# Prints "cpu wall rss" medians of LABEL, or "fail".
median_of() {
  awk -v l="$1" '$1 == l' "$samples" | awk '
    $2 == "fail" { failed = 1 }
    $2 != "fail" { n++; cpu[n] = $2; wall[n] = $3; rss[n] = $4 }
    function median(a,   i, j, t) {
      for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
      return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    END { if (failed || n == 0) print "fail"; else print median(cpu), median(wall), median(rss) }'
}

cpu_of() { median_of "$1" | awk '{ print $1 }'; }

# The median CPU seconds of LABEL for a table, or a dash when it failed.
cpu_cell() { median_of "$1" | awk '$1 == "fail" { print "—"; exit } { printf "%.3f", $1 }'; }

# --- what is measured --------------------------------------------------------

# Whether trevla reads FORMAT (one that other work may not have added yet),
# tried on a small torus.
trevla_reads() {
  local probe
  probe=$(peer_file "$(scene_file 100 flat)" "$1")
  "$trevla" -q -y "$probe" "$out/probe.sqz" >/dev/null 2>&1
}

add_ours() {
  local key=$1 scene=$2 sqz=$out/$1.sqz
  add_run "sqz1/$key" "$scene" "$sqz" "$trevla" -q -y "$scene" "$sqz"
  add_run "x/$key" "$scene" "$out/$key.sqz3" "$trevla" -q -y -x "$scene" "$out/$key.sqz3"
  add_run "o/$key" "$scene" "$out/$key-o.sqz" "$trevla" -q -y -o "$scene" "$out/$key-o.sqz"
  add_run "p/$key" "$sqz" "$out/$key.inc" "$trevla" -q -y -c -p "$sqz" "$out/$key.inc"
  add_run "p2/$key" "$sqz" "$out/$key-p2.inc" "$trevla" -q -y -c -p2 "$sqz" "$out/$key-p2.inc"
}

add_peers() {
  local key=$1 scene=$2 kind=$3 obj stl
  obj=$(peer_file "$scene" obj)
  if [ "$kind" = flat ]; then
    stl=$(peer_file "$scene" stl)
    add_run "assimp-stl/$key" "$stl" "$out/$key-stl.ply" assimp export "$stl" "$out/$key-stl.ply" -jiv
  fi
  add_run "assimp-obj/$key" "$obj" "$out/$key-obj.ply" assimp export "$obj" "$out/$key-obj.ply" -jiv
  add_run "ctmconv/$key" "$obj" "$out/$key.ctm" ctmconv "$obj" "$out/$key.ctm" --method MG1
  add_run "draco/$key" "$obj" "$out/$key.drc" draco_encoder -i "$obj" -o "$out/$key.drc"
  add_run "zstd/$key" "$scene" "$out/$key.pov.zst" zstd -3 -q -f "$scene" -o "$out/$key.pov.zst"
  add_run "cat/$key" "$scene" - cat "$scene"
}

# Other formats to SQZ1 against assimp on the same file, each only when
# trevla reads it; a note says which were left out.
add_other_formats() {
  local key=$1 scene=$2 format file
  for format in obj stl glb; do
    if trevla_reads "$format"; then
      file=$(peer_file "$scene" "$format")
      add_run "$format-sqz1/$key" "$file" "$out/$key-$format.sqz" "$trevla" -q -y "$file" "$out/$key-$format.sqz"
      [ "$format" = glb ] && add_run "assimp-glb/$key" "$file" "$out/$key-glb.ply" assimp export "$file" "$out/$key-glb.ply" -jiv
    else
      skipped+=("$format -> SQZ1 ($(mesh_name "$key")): left out, this trevla does not read .$format files")
    fi
  done
}

# Times every run on the torus of N triangles of KIND.
measure_mesh() {
  local n=$1 kind=$2 key=$1-$2 scene
  scene=$(scene_file "$n" "$kind")
  triangles[$key]=$(triangles_in "$scene")
  "$trevla" -q -y "$scene" "$out/$key.sqz"
  add_ours "$key" "$scene"
  add_peers "$key" "$scene" "$kind"
  [ "$n" = "$largest" ] && [ "$kind" = flat ] && add_other_formats "$key" "$scene"
  run_rounds
}

measure_growth() {
  local key=$growth_size-flat scene
  scene=$(scene_file "$growth_size" flat)
  triangles[$key]=$(triangles_in "$scene")
  add_run "sqz1/$key" "$scene" "$out/$key.sqz" "$trevla" -q -y "$scene" "$out/$key.sqz"
  run_rounds
}

# The mesh whose every normal lies just outside -o's tolerance of its
# corners, when this generator can write it.
measure_crowded() {
  local n key scene
  "$generator" 100 crowded | head -n 1 | grep -q crowded || return 0
  for n in $crowded_sizes; do
    key=$n-crowded
    scene=$data/crowded-$n.pov
    make_file "$scene" "$generator" "$generator" "$n" crowded
    triangles[$key]=$(triangles_in "$scene")
    add_run "sqz1/$key" "$scene" "$out/$key.sqz" "$trevla" -q -y "$scene" "$out/$key.sqz"
    add_run "o/$key" "$scene" "$out/$key-o.sqz" "$trevla" -q -y -o "$scene" "$out/$key-o.sqz"
  done
  run_rounds
}

# POV-Ray parsing the mesh text and our mesh2 of it, in a 16x16 render.
measure_povray() {
  local n key scene form
  for n in $povray_sizes; do
    key=$n-flat
    scene=$(scene_file "$n" flat)
    triangles[$key]=$(triangles_in "$scene")
    "$trevla" -q -y -p2 "$scene" "$data/torus-$n-flat.inc"
    for form in pov inc; do
      printf 'camera { location <0, 8, -8> look_at 0 }\nlight_source { <10, 20, -10> color rgb 1 }\n#include "torus-%s-flat.%s"\n' \
        "$n" "$form" >"$data/render-$n-$form.pov"
    done
    add_run "povray-mesh/$key" "$scene" - env -C "$data" povray -D -F -GA -W16 -H16 "+Irender-$n-pov.pov"
    add_run "povray-mesh2/$key" "$data/torus-$n-flat.inc" - env -C "$data" povray -D -F -GA -W16 -H16 "+Irender-$n-inc.pov"
  done
  run_rounds
}

# --- a quiet machine ---------------------------------------------------------

# A busy neighbour slows the peer that touches more memory more than us, so
# ratios taken under load flatter trevla: figures are written only from a
# quiet machine.

# Prints the CPU jiffies every process of the machine has spent, and those
# this script and the children it has waited for have spent.
cpu_jiffies() {
  local stat
  read -ra stat </proc/$$/stat
  awk -v own=$((stat[13] + stat[14] + stat[15] + stat[16])) \
    '$1 == "cpu" { print $2 + $3 + $4 + $7 + $8, own; exit }' /proc/stat
}

# Sets quiet_verdict to an empty string when the run had the machine to
# itself, or to the reason it did not; and other_load to the CPU share of one
# core that other processes took during the run.
judge_quiet() {
  local jiffies_after hz=$(getconf CLK_TCK) wall=$(($(date +%s) - started))
  read -r -a jiffies_after <<<"$(cpu_jiffies)"
  other_load=$(awk -v all=$((jiffies_after[0] - jiffies_before[0])) -v own=$((jiffies_after[1] - jiffies_before[1])) \
    -v hz="$hz" -v wall="$wall" 'BEGIN { o = (all - own) / hz / (wall > 0 ? wall : 1); printf "%.2f", o < 0 ? 0 : o }')
  quiet_verdict=""
  if awk -v l="${load_before%% *}" 'BEGIN { exit !(l > 0.5) }'; then
    quiet_verdict="the one-minute load average was ${load_before%% *} at the start (over 0.5)"
  elif awk -v o="$other_load" 'BEGIN { exit !(o > 0.10) }'; then
    quiet_verdict="other processes took $other_load of one core during the run (over 0.10)"
  fi
}

# Copies the report to FILE when the machine was quiet or --busy was given.
write_report() {
  if [ -n "$quiet_verdict" ] && [ "$busy" = no ]; then
    say "not writing $write_to: $quiet_verdict; rerun on a quiet machine, or give --busy to mark every figure"
    return 1
  fi
  cp "$out/report.md" "$write_to"
}

# A mark for every table heading when the figures come from a busy machine.
busy_mark() {
  [ -z "$quiet_verdict" ] || echo " (busy machine)"
}

# --- the report --------------------------------------------------------------

# The size of FILE in bytes, or nothing when there is no such file.
size_of() {
  if [ -f "$1" ]; then stat -c %s "$1"; fi
}

mesh_name() {
  awk -v n="${1%%-*}" -v k="${1#*-}" 'BEGIN {
    s = n >= 1e6 ? sprintf("%gM", n / 1e6) : sprintf("%gk", n / 1e3); print s " " k }'
}

# One table row: the run's figures and, for our runs, ratios to the peers.
table_row() {
  local label=$1 name=${1%%/*} key=${1#*/} peer cells=""
  case $name in
    assimp-* | ctmconv | draco | zstd | cat | povray-*)
      cells=" | | | | | |" ;;
    *)
      for peer in assimp-stl assimp-obj ctmconv draco zstd cat; do
        grep -q "^$peer/$key " "$samples" && cells="$cells $(ratio_cell "$label" "$peer/$key" 1) |" || cells="$cells |"
      done ;;
  esac
  median_of "$label" | awk -v run="$name" -v mesh="$(mesh_name "$key")" -v format="${input[$label]##*.}" \
    -v bytes="$(size_of "${input[$label]}")" -v tri="${triangles[$key]}" -v outbytes="$(size_of "${output[$label]}")" \
    -v cells="$cells" '
    $1 == "fail" { printf "| %s | %s | %s | failed |||||||||||||\n", run, mesh, format; exit }
    {
      cpu = $1 > 0 ? $1 : 0.001
      printf "| %s | %s | %s | %.3f | %.3f | %.1f | %.2f | %.1f | %.0f | %s |%s\n", run, mesh, format, $1, $2,
        bytes / 1e6 / cpu, tri / 1e6 / cpu, $3 / 1024, $3 * 1024 / tri, outbytes, cells
    }'
}

runs_table() {
  local label
  echo "## Runs$(busy_mark)"
  echo
  echo "Medians of $reps rounds. MB/s and Mtri/s are per CPU second; B/tri is peak memory per triangle;"
  echo "the last columns are our CPU time as a multiple of each peer's on the same mesh, the median of the"
  echo "rounds' ratios, with the lowest and highest in brackets (as is every ratio of two runs on one mesh"
  echo "below)."
  echo
  echo "| run | mesh | input | CPU s | wall s | MB/s | Mtri/s | peak MiB | B/tri | output bytes | ×assimp stl | ×assimp obj | ×ctmconv | ×draco | ×zstd -3 | ×cat |"
  echo "|---|---|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|"
  for label in "${all_labels[@]}"; do
    case $label in start | povray-* | */*-crowded) ;; *) table_row "$label" ;; esac
  done
  echo
  echo "Runs: sqz1 = scene -> SQZ1, x = -x (SQZ3), o = -o, p = -c -p and p2 = -c -p2 from that SQZ1;"
  echo "obj-sqz1, stl-sqz1 (binary STL) and glb-sqz1 read the same mesh in those formats;"
  echo "assimp = \`assimp export IN OUT.ply -jiv\`, ctmconv = \`--method MG1\`, draco = \`draco_encoder\` (lossy),"
  echo "zstd = \`zstd -3\` of the scene text, cat = \`cat scene > /dev/null\`."
}

# A over B in FIELD (1 CPU, 3 memory): the median of the ratios of each
# round, whose A and B ran a few seconds apart, so a busy spell of the
# machine that slows one round does not move it, followed by the lowest and
# highest of those ratios. A dash when either failed.
ratio_cell() {
  awk -v a="$1" -v b="$2" -v f="$3" '
    $1 == a || $1 == b { if ($2 == "fail") failed = 1 }
    $1 == a && $2 != "fail" { x[++na] = $(f + 1) }
    $1 == b && $2 != "fail" { y[++nb] = $(f + 1) }
    END {
      if (failed || na == 0 || na != nb) { print "—"; exit }
      for (i = 1; i <= na; i++) {
        if (y[i] == 0) { print "—"; exit }
        r[i] = x[i] / y[i]
      }
      for (i = 2; i <= na; i++) for (j = i; j > 1 && r[j - 1] > r[j]; j--) { t = r[j]; r[j] = r[j - 1]; r[j - 1] = t }
      printf "%.2f (%.2f–%.2f)", na % 2 ? r[(na + 1) / 2] : (r[na / 2] + r[na / 2 + 1]) / 2, r[1], r[na]
    }' "$samples"
}

options_table() {
  local key
  echo "## Options and formats against scene -> SQZ1 on the same mesh$(busy_mark)"
  echo
  echo "| mesh | -x CPU | -x memory | -o CPU | -o memory | -c -p CPU | -c -p2 CPU | OBJ in CPU | STL in CPU | GLB in CPU |"
  echo "|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|"
  for key in $mesh_keys; do
    echo "| $(mesh_name "$key") | $(ratio_cell "x/$key" "sqz1/$key" 1) | $(ratio_cell "x/$key" "sqz1/$key" 3)" \
      "| $(ratio_cell "o/$key" "sqz1/$key" 1) | $(ratio_cell "o/$key" "sqz1/$key" 3)" \
      "| $(ratio_cell "p/$key" "sqz1/$key" 1) | $(ratio_cell "p2/$key" "sqz1/$key" 1)" \
      "| $(ratio_cell "obj-sqz1/$key" "sqz1/$key" 1) | $(ratio_cell "stl-sqz1/$key" "sqz1/$key" 1)" \
      "| $(ratio_cell "glb-sqz1/$key" "sqz1/$key" 1) |"
  done
  echo
  echo "GLB against assimp reading the same GLB: $(ratio_cell "glb-sqz1/$largest-flat" "assimp-glb/$largest-flat" 1)."
}

# A over B with two decimals, or a dash when either is missing.
relative() {
  awk -v a="$1" -v b="$2" 'BEGIN { if (a + 0 == 0 || b + 0 == 0) print "—"; else printf "%.2f", a / b }'
}

# Microseconds of CPU per triangle of LABEL.
per_triangle() {
  median_of "$1" | awk -v t="$2" '$1 == "fail" { print "—"; exit } { printf "%.3f", $1 * 1e6 / t }'
}

growth_table() {
  local n key first="" value
  echo "## Growth: scene -> SQZ1, flat, CPU µs per triangle$(busy_mark)"
  echo
  echo "| mesh | µs/triangle | against the smallest |"
  echo "|---|--:|--:|"
  for n in $sizes $([ "$growth" = yes ] && echo "$growth_size"); do
    key=$n-flat
    value=$(per_triangle "sqz1/$key" "${triangles[$key]}")
    first=${first:-$value}
    echo "| $(mesh_name "$key") | $value | $(relative "$value" "$first") |"
  done
  if [ "$growth" = no ]; then
    echo
    echo "($(mesh_name "$growth_size-flat") left out: run with --growth.)"
  fi
  crowded_table
}

crowded_table() {
  local n key value first=""
  echo
  if ! grep -q "^o/[0-9]*-crowded " "$samples"; then
    echo "Crowded normals (-o growth): left out, this generate_mesh has no \`crowded\` mesh."
    return
  fi
  echo "Crowded normals, -o against the plain run:"
  echo
  echo "| mesh | plain µs/triangle | -o µs/triangle | -o / plain | -o µs/triangle against the smallest |"
  echo "|---|--:|--:|--:|--:|"
  for n in $crowded_sizes; do
    key=$n-crowded
    value=$(per_triangle "o/$key" "${triangles[$key]}")
    first=${first:-$value}
    echo "| $(mesh_name "$key") | $(per_triangle "sqz1/$key" "${triangles[$key]}") | $value" \
      "| $(ratio_cell "o/$key" "sqz1/$key" 1) | $(relative "$value" "$first") |"
  done
}

povray_table() {
  local n key
  echo "## POV-Ray 3.7 parsing the mesh (\`povray -D -W16 -H16\`, a scene that includes it)$(busy_mark)"
  echo
  echo "| mesh | \`mesh\` text CPU s | our \`mesh2\` (-p2) CPU s | mesh2 / mesh | text bytes | mesh2 bytes |"
  echo "|---|--:|--:|--:|--:|--:|"
  for n in $povray_sizes; do
    key=$n-flat
    echo "| $(mesh_name "$key") | $(cpu_cell "povray-mesh/$key") | $(cpu_cell "povray-mesh2/$key")" \
      "| $(ratio_cell "povray-mesh2/$key" "povray-mesh/$key" 1)" \
      "| $(size_of "$data/torus-$n-flat.pov") | $(size_of "$data/torus-$n-flat.inc") |"
  done
}

sizes_table() {
  local key text sqz
  echo "## Output sizes in bytes"
  echo
  echo "| mesh | text | text gzip | SQZ1 | SQZ1 gzip | SQZ3 | SQZ1 B/triangle |"
  echo "|---|--:|--:|--:|--:|--:|--:|"
  for key in $mesh_keys; do
    text=${input[sqz1/$key]}
    sqz=$out/$key.sqz
    echo "| $(mesh_name "$key") | $(size_of "$text") | $(gzip -c "$text" | wc -c) | $(size_of "$sqz")" \
      "| $(gzip -c "$sqz" | wc -c) | $(size_of "$out/$key.sqz3")" \
      "| $(awk -v s="$(size_of "$sqz")" -v t="${triangles[$key]}" 'BEGIN { printf "%.1f", s / t }') |"
  done
}

# trevla asks for huge pages for its large blocks; the kernel's setting
# (always, madvise or never) decides whether it gets them.
machine_line() {
  local cpu memory huge
  cpu=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)
  memory=$(awk '/^MemTotal/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo)
  huge=$(sed -n 's/.*\[\(.*\)\].*/\1/p' /sys/kernel/mm/transparent_hugepage/enabled 2>/dev/null)
  echo "Machine: $cpu, $(nproc) cores, $memory; $(uname -srm); transparent huge pages: ${huge:-none}"
}

report() {
  echo "# trevla benchmark"
  echo
  echo "Run on $(date -u '+%Y-%m-%d %H:%M UTC'): meshes of $sizes triangles, $reps rounds."
  echo "$(machine_line)."
  echo "Starting a program under the timer cost $start_cost CPU s, taken off every CPU figure."
  echo "Load average before: $load_before; after: $load_after. Other processes took $other_load of one core."
  if [ -n "$quiet_verdict" ]; then
    echo "**Taken on a busy machine**: $quiet_verdict. Every figure is marked; ratios against the peers flatter trevla."
  fi
  [ -z "$note" ] || echo "$note"
  echo
  runs_table
  for line in "${skipped[@]}"; do echo "- $line"; done
  echo
  options_table
  echo
  growth_table
  echo
  povray_table
  echo
  sizes_table
}

main() {
  local n kind
  parse_options "$@"
  install_peers
  build_tools
  mkdir -p "$out"
  : >"$samples"
  : >"$out/log"
  load_before=$(cut -d' ' -f1-3 /proc/loadavg)
  started=$(date +%s)
  read -r -a jiffies_before <<<"$(cpu_jiffies)"
  if [ -n "$write_to" ] && [ "$busy" = no ] && awk -v l="${load_before%% *}" 'BEGIN { exit !(l > 0.5) }'; then
    say "the load average is ${load_before%% *} (over 0.5): the report will be printed, not written to $write_to"
  fi
  measure_start_cost
  largest=${sizes##* }
  skipped=()
  mesh_keys=""
  for n in $sizes; do
    for kind in flat smooth; do
      measure_mesh "$n" "$kind"
      mesh_keys="$mesh_keys $n-$kind"
    done
  done
  [ "$growth" = no ] || measure_growth
  measure_crowded
  measure_povray
  load_after=$(cut -d' ' -f1-3 /proc/loadavg)
  judge_quiet
  say "writing the report"
  report >"$out/report.md"
  cat "$out/report.md"
  [ -z "$write_to" ] || write_report
}

main "$@"
