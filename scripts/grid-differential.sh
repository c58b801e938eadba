#!/usr/bin/env bash
# The core grid's seeded differential sequence over many seeds (the test
# command runs a few): every operation on the grid and on a plain model,
# compared after each step. Each seed also picks the grid's kind (a fixed
# column or none, hiding or suppressing filters, "." or "," as the decimal
# separator, none to two footer rows, FixedRowAlways or not) and runs with
# both selection kinds.
#   scripts/grid-differential.sh [first seed] [number of seeds] [steps]
# (defaults 1, 200, 2000). Builds the test build's program when missing.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="${VANDREL_TEST_BUILD:-$top/build/test}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$top}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
if [ ! -d "$build" ]; then
    cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DVANDREL_SANITIZE=ON -DVANDREL_TESTS=ON \
          -DVANDREL_BENCHMARKS=ON >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target toolkit_grid_core_differential >/dev/null
"$build/toolkit/grid/core/toolkit_grid_core_differential" "${1:-1}" "${2:-200}" "${3:-2000}"
