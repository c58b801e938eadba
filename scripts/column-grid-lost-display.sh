#!/usr/bin/env bash
# Many ends of the column grid end demo's session at random idle moments
# (the test command makes four): the X server killed, the display connection
# closed, SIGTERM with the server's end, SIGHUP; each checked as
# toolkit/grid/view/tests/ColumnGridLostDisplayTest.sh says. Needs the demo
# built (target column_grid_end_demo).
#   scripts/column-grid-lost-display.sh [build folder] [runs] [seed]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build/test}
runs=${2:-100}
seed=${3:-$RANDOM}
exec bash "$root/toolkit/grid/view/tests/ColumnGridLostDisplayTest.sh" \
  "$build/toolkit/grid/view/column_grid_end_demo" "$runs" "$seed"
