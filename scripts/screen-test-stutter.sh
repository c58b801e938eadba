#!/usr/bin/env bash
# Runs screen tests again and again while each program they start is paused
# now and then for a few hundredths of a second (SIGSTOP, then SIGCONT), as a
# busy machine holds a program back while the X server and the window manager
# go on: its events then come late and many at once. A test that acts before
# a user could see what it waits for (a window still on its way back from an
# icon), or a program that loses its place or a click when its events come in
# a heap, fails within a few dozen runs instead of one soak round in twenty.
#
#   scripts/screen-test-stutter.sh BINARY FILTER [RUNS] [CORES] [PROGRAM]
#
# BINARY is a test binary of the test build (e.g.
# build/test/toolkit/grid/view/toolkit_grid_view_tests), FILTER a gtest
# filter, RUNS the repeats (default 40), CORES where it runs (default "0,1"),
# PROGRAM a part of the command line of the programs to pause (default
# "_demo"; only those the test itself starts). Prints how many test runs
# passed and failed; the log stays in the folder it names. Exit status 1 when
# any run failed.
set -uo pipefail
binary="$(realpath "${1:?test binary}")"
filter="${2:?gtest filter}"
runs="${3:-40}"
cores="${4:-0,1}"
program="${5:-_demo}"
logs=$(mktemp -d "${TMPDIR:-/tmp}/screen-stutter.XXXXXX")
log="$logs/$(basename "$binary").log"

export CI=true
(cd "$(dirname "$binary")" &&
    exec taskset -c "$cores" "$binary" --gtest_filter="$filter" --gtest_repeat="$runs") >"$log" 2>&1 &
test_pid=$!

# The programs the test started (its children whose command line names PROGRAM).
programs() {
    local child
    for child in $(pgrep -P "$test_pid"); do
        { tr '\0' ' ' <"/proc/$child/cmdline"; } 2>/dev/null | grep -q -- "$program" && echo "$child"
    done
}

while kill -0 "$test_pid" 2>/dev/null; do
    for pid in $(programs); do
        kill -STOP "$pid" 2>/dev/null || continue
        sleep "0.0$((RANDOM % 8 + 1))"
        kill -CONT "$pid" 2>/dev/null
    done
    sleep "0.0$((RANDOM % 5))"
done
wait "$test_pid"
status=$?

passed=$(grep -c '^\[       OK \]' "$log")
failed=$(grep -c '^\[  FAILED  \] .* ms)$' "$log")
echo "$passed test runs passed, $failed failed ($runs repeats); log: $log"
[[ $status -eq 0 ]] || exit 1
