#!/usr/bin/env bash
# Runs many seeded random editing chains of the string grid on the headless
# backend (every editor kind, mask style, route and AlwaysEdit setting) and
# prints each failed chain and the count of chains run.
#   scripts/editing-chains.sh [first seed] [number of seeds] [steps per chain]
# Builds the program in the test build (build/test) when it is not there.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="${VANDREL_TEST_BUILD:-$top/build/test}"
if [ ! -d "$build" ]; then
  cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DVANDREL_SANITIZE=ON -DVANDREL_TESTS=ON
fi
cmake --build "$build" -j "$(nproc)" --target editing_chains
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
exec "$build/toolkit/grid/input/editing_chains" "${1:-1}" "${2:-500}" "${3:-40}"
