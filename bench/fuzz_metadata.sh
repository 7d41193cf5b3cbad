#!/usr/bin/env bash
# Fuzzes the .fzy open-and-walk operations (libFuzzer with address and undefined-behaviour
# sanitizers) for SECONDS (default 300). Not part of ctest. Inputs that break a property land in
# tests/metadata/fuzz/regressions/, which the metadata tests replay: commit them with the fix.
# Usage: bench/fuzz_metadata.sh [SECONDS]     build folder: $FZ_FUZZ_BUILD_DIR or build-fuzz/
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
build=${FZ_FUZZ_BUILD_DIR:-build-fuzz}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DFZ_BUILD_FUZZ=ON -DFZ_BUILD_BENCH=OFF \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" >/dev/null
cmake --build "$build" --target fzy_fuzzer

# New inputs go to a scratch copy: the committed seeds stay a handful.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp tests/metadata/fuzz/corpus/* "$work"/
mkdir -p tests/metadata/fuzz/regressions
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  "$build/bin/fzy_fuzzer" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
  -artifact_prefix=tests/metadata/fuzz/regressions/ "$work"
