#!/usr/bin/env bash
# Runs every screen test (SDL2 under Xvfb, with openbox and without) of every
# test binary that has them, ROUNDS times in a row (default 20), shuffled,
# pinned to CORES (default "0,1"), as the test command runs them (CI set: a
# screen that cannot start fails instead of skipping). Load the machine
# meanwhile (another build, or `yes >/dev/null &` a few times) to see the
# tests hold on a busy two-core machine.
#
#   scripts/screen-tests-soak.sh [ROUNDS] [CORES] [BINARY-NAME-PATTERN]
#
# Uses the test build (VANDREL_TEST_BUILD, default build/test), which must be
# built. Prints per binary "<name> passed <n> of <rounds>"; the logs of the
# failed rounds stay in the folder it names. Exit status 1 when any round failed.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="${VANDREL_TEST_BUILD:-$top/build/test}"
rounds="${1:-20}"
cores="${2:-0,1}"
only="${3:-}"
logs=$(mktemp -d "${TMPDIR:-/tmp}/screen-soak.XXXXXX")

# Test program and the test suites of its screen tests (the installed
# program's CTest tests are left to scripts/repeat-screen-tests.sh).
suites=()
while read -r program names; do
    [[ -z "$program" || "$program" == \#* || "$program" == ctest ]] && continue
    suites+=("$program $names")
done <"$top/scripts/screen-test-suites.txt"

export CI=true
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=0
for entry in "${suites[@]}"; do
    binary="$build/${entry%% *}"
    name=$(basename "$binary")
    [[ -n "$only" && "$name" != *$only* ]] && continue
    if [[ ! -x "$binary" ]]; then
        echo "$name not built" >&2
        failed=1
        continue
    fi
    # Each suite, plain or run on every desktop (a prefix and a parameter).
    filter=""
    IFS=: read -ra names <<<"${entry#* }"
    for suite in "${names[@]}"; do filter+="${filter:+:}$suite.*:*/$suite.*"; done
    passed=0
    for round in $(seq 1 "$rounds"); do
        log="$logs/$name.$round.log"
        if (cd "$(dirname "$binary")" &&
            taskset -c "$cores" "$binary" --gtest_filter="$filter" --gtest_shuffle --gtest_random_seed="$round") \
            >"$log" 2>&1; then
            passed=$((passed + 1))
            rm -f "$log"
        else
            failed=1
        fi
    done
    echo "$name passed $passed of $rounds"
done
echo "logs of failed rounds: $logs"
exit "$failed"
