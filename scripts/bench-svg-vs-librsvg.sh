#!/usr/bin/env bash
# The SVG engine beside librsvg in one process: every Adwaita icon loaded
# from its file and drawn at 48 x 48, and drawn from documents parsed
# beforehand at 48 and 256 px (toolkit/graphics/bench/KelGraphicsSVGDrawBench.cpp,
# linked against librsvg's C library, so no program start is counted).
# Release build in its own folder; prints the median of three repetitions.
# Needs scripts/install-svg-reference.sh (librsvg2-dev, adwaita-icon-theme).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="${VANDREL_SVG_BENCH_BUILD:-$top/build/svg-bench}"
pkg-config --exists librsvg-2.0 || { echo "librsvg2-dev is missing: run scripts/install-svg-reference.sh" >&2; exit 1; }
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVANDREL_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target toolkit_graphics_svg_draw_bench >/dev/null
"$build/toolkit/graphics/toolkit_graphics_svg_draw_bench" --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true --benchmark_display_aggregates_only=true "$@" |
  grep -E 'Benchmark|----|_median'
