#!/bin/sh
# Measures `halcyra-chart map` of whole generated universes: wall time and
# peak memory of the whole process (/usr/bin/time -v), and the size of the
# picture written. Run from the source folder after a Release build:
#
#     bench/measure_map.sh [BUILD] [SECTORS...]
#
# BUILD defaults to build/release, SECTORS to 20000 65535. The universes are
# generated with tools/generate_universe (realistic profile, seed 1) into a
# scratch folder that is removed at the end.
set -eu

build=${1:-build/release}
[ $# -gt 0 ] && shift
[ $# -gt 0 ] || set -- 20000 65535
chart=$build/chart/halcyra-chart
generate=$build/tools/generate_universe
for program in "$chart" "$generate"; do
  if [ ! -x "$program" ]; then
    echo "measure_map.sh: $program is not built" >&2
    exit 1
  fi
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT INT TERM

printf '%-8s %10s %14s %12s\n' sectors "wall (s)" "peak (MB)" "SVG (MB)"
for sectors in "$@"; do
  universe=$scratch/universe-$sectors.txt
  "$generate" --profile realistic --seed 1 --sectors "$sectors" -o "$universe"
  /usr/bin/time -v -o "$scratch/time" \
    "$chart" map "$universe" --sectors "$sectors" -o "$scratch/map.svg"
  wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$scratch/time" |
    awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; printf "%.1f", s }')
  peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$scratch/time" |
    awk '{ printf "%.0f", $1 / 1024 }')
  size=$(wc -c <"$scratch/map.svg" | awk '{ printf "%.1f", $1 / 1048576 }')
  printf '%-8s %10s %14s %12s\n' "$sectors" "$wall" "$peak" "$size"
done
