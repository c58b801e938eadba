#!/usr/bin/env bash
# Many logouts of the installed desktop program (the test of the test
# command makes four): ends at random moments of start-up, idle, an open
# modal window and a running calculation, by SIGTERM with the X server's
# end, the X server's end alone, SIGTERM and SIGHUP, each checked as
# app/vandrel/tests/LogoutTest.sh says. Needs a complete build.
#   scripts/logout-ends.sh [build folder] [ends] [seed]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build/test}
ends=${2:-100}
seed=${3:-$RANDOM}
echo "$ends ends, seed $seed"
exec bash "$root/app/vandrel/tests/LogoutTest.sh" cmake "$build" "$ends" "$seed"
