#!/usr/bin/env bash
# The test command: installs what the build needs, builds everything with
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="${VANDREL_TEST_BUILD:-$top/build/test}"
jobs=$(nproc)

bash "$top/scripts/install-deps.sh"
# The sanitizer build is large; say so plainly before a compiler or linker
# runs out of room halfway through.
mkdir -p "$build"
free_gb=$(df -Pk "$build" | awk 'NR == 2 { print int($4 / 1048576) }')
if [ "$free_gb" -lt 6 ]; then
  echo "warning: $free_gb GB free for $build; a first test build needs about 5 GB" >&2
fi
# The compiler cache keys on paths relative to the checkout, so several
# checkouts of the same sources share what each has compiled.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$top}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DVANDREL_SANITIZE=ON \
      -DVANDREL_TESTS=ON -DVANDREL_BENCHMARKS=ON -DVANDREL_TEST_WHOLE_PROGRAMS=ON -DVANDREL_UNITY_BUILD=ON -DVANDREL_SHARED_LIBRARIES=ON
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$build"
# As many tests as cores: the longest programs run as shards, so the cores
# stay busy, and the load tests that bound a child's processor time are not
# slowed by more programs than cores contending for them. A test program that
# hangs fails after half an hour rather than holding the run up.
ctest --output-on-failure -j "$jobs" --timeout 1800
