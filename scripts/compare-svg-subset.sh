#!/usr/bin/env bash
# Draws generated SVG documents of the engine's subset with the engine and
# with the reference renderer (rsvg-convert) at two sizes and prints, per
# seed, how many match and every one that does not, with what it holds.
# The test command runs one seed of 208 files; this runs more.
#
#   bash scripts/compare-svg-subset.sh [FILES_PER_SEED] [SEEDS] [BUILD_DIR]
#
# The documents and both renderers' pictures of those that differ stay in
# the test's temporary folder (svg-subset-<seed>-<process id>).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
files="${1:-208}"
seeds="${2:-5}"
build="${3:-$top/build/test}"
command -v rsvg-convert >/dev/null || { echo "rsvg-convert missing: run scripts/install-deps.sh" >&2; exit 1; }
cmake --build "$build" --target toolkit_graphics_tests -j3 >/dev/null
total=0
matching=0
for ((seed = 84; seed < 84 + seeds; seed++)); do
  out=$(VANDREL_SVG_SUBSET_FILES="$files" VANDREL_SVG_SUBSET_SEED="$seed" \
        "$build/toolkit/graphics/toolkit_graphics_tests" \
        --gtest_filter='KelGraphicsSVGSubset.*' 2>&1 || true)
  summary=$(grep -E '^[0-9]+ of [0-9]+ generated' <<<"$out")
  echo "$summary"
  grep -E '^  [0-9]+\.svg' <<<"$out" || true
  matching=$((matching + $(awk '{print $1}' <<<"$summary")))
  total=$((total + $(awk '{print $3}' <<<"$summary")))
done
echo "In all: $matching of $total match the reference at both sizes"
