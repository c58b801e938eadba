#!/usr/bin/env bash
# Runs every screen test (scripts/screen-test-suites.txt) RUNS times per program, pinned to CORES, as the test command
# runs them, stopping a program at its first failed run and keeping that run's log. Not run by the test command.
#
#   scripts/repeat-screen-tests.sh [RUNS] [CORES] [PROGRAM-PATTERN]
#
# RUNS defaults to 20, CORES to "0,1"; PROGRAM-PATTERN picks the programs whose
# name contains it (a test program, or "ctest" for the installed desktop
# program's tests). Each run of a test program runs all its screen tests in one
# process, shuffled with the run number as seed. Uses the test build
# (VANDREL_TEST_BUILD, default build/test), which must be built (completely for
# the "ctest" tests). Prints per program "<name> passed <n> of <runs> runs of
# <count> tests"; a failed run's log stays in the folder it names. Exit status
# 1 when any run failed. Load the machine meanwhile (another build, or
# `yes >/dev/null &` a few times) to see the tests hold on a busy two-core machine.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="${VANDREL_TEST_BUILD:-$top/build/test}"
runs="${1:-20}"
cores="${2:-0,1}"
only="${3:-}"
logs=$(mktemp -d "${TMPDIR:-/tmp}/repeat-screen.XXXXXX")

# As scripts/test.sh runs the tests (CI set: a screen that cannot start fails
# instead of skipping).
export CI=true
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# One run of a test program's screen tests; its output goes to the log.
run_program() {
    local binary=$1 filter=$2 run=$3 log=$4
    (cd "$(dirname "$binary")" &&
        taskset -c "$cores" "$binary" --gtest_filter="$filter" --gtest_shuffle --gtest_random_seed="$run") >"$log" 2>&1
}

# One run of the installed program's tests, through CTest.
run_ctest() {
    local regex=$1 log=$2
    taskset -c "$cores" ctest --test-dir "$build" --output-on-failure --timeout 1800 -R "$regex" >"$log" 2>&1 &&
        ! grep -q '\*\*\*Skipped\|Not Run' "$log"
}

failed=0
while read -r program suites; do
    [[ -z "$program" || "$program" == \#* ]] && continue
    if [[ "$program" == ctest ]]; then
        name=ctest
        regex="^($(tr ' ' '|' <<<"$suites"))\$"
        count=$(wc -w <<<"$suites")
    else
        binary="$build/$program"
        name=$(basename "$binary")
        # Each suite, plain or run on every desktop (a prefix and a parameter).
        filter=""
        IFS=: read -ra names <<<"$suites"
        for suite in "${names[@]}"; do filter+="${filter:+:}$suite.*:*/$suite.*"; done
    fi
    [[ -n "$only" && "$name" != *$only* ]] && continue
    if [[ "$name" != ctest ]]; then
        if [[ ! -x "$binary" ]]; then
            echo "$name not built" >&2
            failed=1
            continue
        fi
        count=$("$binary" --gtest_list_tests --gtest_filter="$filter" | grep -c '^  ')
    fi
    passed=0
    for run in $(seq 1 "$runs"); do
        log="$logs/$name.$run.log"
        if [[ "$name" == ctest ]]; then
            run_ctest "$regex" "$log"
        else
            run_program "$binary" "$filter" "$run" "$log"
        fi
        status=$?
        if [[ $status -ne 0 ]]; then
            echo "$name failed in run $run (status $status): $log"
            failed=1
            break
        fi
        passed=$((passed + 1))
        rm -f "$log"
    done
    echo "$name passed $passed of $runs runs of $count tests"
done <"$top/scripts/screen-test-suites.txt"
echo "logs of failed runs: $logs"
exit "$failed"
