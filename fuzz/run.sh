#!/usr/bin/env bash
# Builds the fuzz targets (the database reader, whole sessions,
# halcyra-chart's commands and import's readers) with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer), fuzzes each for the given number of seconds
# (default 60) on a copy of its seed corpus, then reruns every kept crash
# reproducer under fuzz/regressions/<target>/. Exits non-zero on any crash,
# leak, sanitizer report or timeout; findings land in <build>/artifacts/.
#
#   bash fuzz/run.sh [seconds]
#
# HALCYRA_FUZZ_BUILD_DIR overrides the build folder (default build/fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
seconds=${1:-60}
build=${HALCYRA_FUZZ_BUILD_DIR:-$repo/build/fuzz}
mkdir -p "$build"
build=$(cd "$build" && pwd)
targets=(fuzz_reader fuzz_session fuzz_chart fuzz_import)

cmake -S "$repo" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE= \
  -DCMAKE_CXX_FLAGS="-g -O1" -DBUILD_TESTING=OFF -DHALCYRA_FUZZ=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}" >/dev/null

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Graphviz, which draws halcyra-chart's maps, keeps memory for the life of
# the process by design.
export LSAN_OPTIONS=suppressions=$repo/maps/graphviz.supp:print_suppressions=0
max_len() { case $1 in fuzz_reader) echo 65536 ;; fuzz_chart | fuzz_import) echo 16384 ;; *) echo 4096 ;; esac; }
corpus_of() { echo "${1#fuzz_}"; }

# A log that shows a finding, whatever the exit code said.
has_finding() {
  grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:|SUMMARY: |Test unit written to' "$1"
}

# Every target fuzzes in its own process at the same time; each gets a fresh
# copy of its corpus, so the committed seeds never grow.
pids=()
for target in "${targets[@]}"; do
  name=$(corpus_of "$target")
  work="$build/run/$name"
  rm -rf "$work"
  mkdir -p "$work/corpus" "$build/artifacts/$name"
  cp -R "$repo/fuzz/corpus/$name/." "$work/corpus/"
  "$build/fuzz/$target" "$work/corpus" -dict="$repo/fuzz/$name.dict" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$(max_len "$target")" \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$name/" \
    >"$work/log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  work="$build/run/$(corpus_of "$target")"
  status=0
  wait "${pids[$i]}" || status=$?
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -n 1)
  echo "$target: ${executions:-?} executions in ${seconds} s (log: $work/log)"
  if [ "$status" -ne 0 ] || has_finding "$work/log"; then
    echo "$target: FAILED (exit code $status)"
    grep -E -A 30 'ERROR: |runtime error:|==[0-9]+== ' "$work/log" | head -n 60 || true
    failed=1
  fi
done

# Kept reproducers: each file is run once, without fuzzing.
for target in "${targets[@]}"; do
  dir="$repo/fuzz/regressions/$(corpus_of "$target")"
  [ -d "$dir" ] || continue
  files=()
  while IFS= read -r -d '' file; do files+=("$file"); done \
    < <(find "$dir" -type f ! -name '*.md' -print0 | sort -z)
  [ ${#files[@]} -gt 0 ] || continue
  log="$build/run/$(corpus_of "$target")/regressions.log"
  status=0
  "$build/fuzz/$target" -timeout=10 -rss_limit_mb=2048 "${files[@]}" >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ] || has_finding "$log"; then
    echo "$target: a regression case FAILED (exit code $status, log: $log)"
    grep -E -A 30 'ERROR: |runtime error:|Running: ' "$log" | head -n 60 || true
    failed=1
  else
    echo "$target: ${#files[@]} regression cases pass"
  fi
done

if [ "$failed" -ne 0 ]; then
  echo "fuzzing found faults; reproducers are in $build/artifacts/"
  exit 1
fi
echo "fuzzing: no findings"
