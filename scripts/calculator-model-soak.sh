#!/usr/bin/env bash
# Runs the calculator drop-down against its arithmetic model with many seeded
# random key sequences per route (default 5,000), in the test build.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="${VANDREL_TEST_BUILD:-$top/build/test}"
seeds="${1:-5000}"
cmake --build "$build" --target toolkit_dropdown_tests -j "$(nproc)"
VANDREL_CALCULATOR_SEEDS="$seeds" "$build/toolkit/dropdown/toolkit_dropdown_tests" \
    --gtest_filter='CalculatorModel.Random*'
