#!/usr/bin/env bash
# Runs every fuzz target (libFuzzer with address and undefined-behaviour sanitizers) side by side for
# SECONDS each (default 600): the .fzy open-and-walk, the calculator language, the .dbf reader
# against GDAL, the Jet reader on damaged files and textdb's input. Not part of ctest. An input that
# breaks a property lands in the target's fuzz/regressions/ folder, which the tests replay: commit it
# with the fix. Each target's log goes to $build/fuzz-logs/TARGET.log.
# FZ_FUZZ_KEEP_GOING=1 goes on past a failure (libFuzzer's fork mode), to collect several at once.
# Usage: bench/fuzz.sh [SECONDS] [TARGET...]     build folder: $FZ_FUZZ_BUILD_DIR or build-fuzz/
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
build=${FZ_FUZZ_BUILD_DIR:-build-fuzz}

# target name and its folder of inputs (corpus/, regressions/, an optional dictionary)
declare -A inputs=(
  [fzy_fuzzer]=tests/metadata/fuzz
  [script_fuzzer]=tests/platform/script/fuzz
  [dbf_fuzzer]=tests/platform/gis/fuzz
  [jet_fuzzer]=tests/platform/jet/fuzz
  [textdb_fuzzer]=tests/tools/fuzz
)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fzy_fuzzer script_fuzzer dbf_fuzzer jet_fuzzer textdb_fuzzer)

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DFZ_BUILD_FUZZ=ON -DFZ_BUILD_BENCH=OFF \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" >/dev/null
cmake --build "$build" --parallel "${FZ_FUZZ_BUILD_JOBS:-6}" --target "${targets[@]}"

# New inputs go to scratch copies: the committed seeds stay a handful.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$build/fuzz-logs"
keep_going=()
[ "${FZ_FUZZ_KEEP_GOING:-0}" = 1 ] && keep_going=(-fork=1 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1)
pids=()
for target in "${targets[@]}"; do
  folder=${inputs[$target]}
  mkdir -p "$work/$target" "$folder/regressions"
  cp "$folder"/corpus/* "$work/$target"/
  dict=()
  for d in "$folder"/*.dict; do [ -e "$d" ] && dict=(-dict="$d"); done
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$build/bin/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
    "${dict[@]}" "${keep_going[@]}" -artifact_prefix="$folder/regressions/" "$work/$target" >"$build/fuzz-logs/$target.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "${targets[$i]}: $(grep -E '^stat::number_of_executed_units' "$build/fuzz-logs/${targets[$i]}.log" | awk '{print $2}') runs, no failure"
  else
    echo "${targets[$i]}: FAILED, see $build/fuzz-logs/${targets[$i]}.log"
    status=1
  fi
done
exit $status
