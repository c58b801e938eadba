#!/usr/bin/env bash
# Our core string grid against Qt's QTableWidget and wxWidgets' wxGrid over
# wxGridStringTable, on one seeded data file of 1,000,000 rows x 10 text
# columns (integers, decimals, dates, words): fill every cell, 1,000 single
# row inserts, 1,000 single row deletes, one block delete and one block
# insert of 100,000 rows, then a sort of the integer column, a sort of a
# word column (ascending, empty cells last) and the undo of the sorts, the
# search for every cell containing "12345", and the filter of the integer
# column on "contains 12" without case with its removal.
# Prints one table of seconds per operation and peak memory, and fails when
# the grids disagree: on the sorted column after each sort, on every cell
# after the undo, or on the checksum over all texts at the end. An
# operation past 120 s shows as "> 120 s".
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="${VANDREL_GRID_BENCH_BUILD:-$top/build/grid-bench}"
need=()
# The comparison option also configures the paint comparison, which needs
# Qt's X11 extras and Xlib.
for pkg in qtbase5-dev libqt5x11extras5-dev libwxgtk3.2-dev libx11-dev xvfb xauth; do
    dpkg -s "$pkg" >/dev/null 2>&1 || need+=("$pkg")
done
if ((${#need[@]})); then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVANDREL_TESTS=OFF -DVANDREL_BENCHMARKS=ON \
      -DVANDREL_GRID_COMPARE_BENCH=ON >/dev/null
cmake --build "$build" -j 3 --target toolkit_grid_core_compare_bench toolkit_grid_qt_compare_bench \
      toolkit_grid_wx_compare_bench >/dev/null

data="$build/grid-bench-1000000x10.tsv"
if [ ! -s "$data" ]; then
    python3 - "$data" <<'PY'
import random, sys
rnd = random.Random(20261210)
words = ["alpha", "bravo", "charlie", "delta", "echo", "foxtrot", "golf", "hotel", "india", "juliet",
         "Rhine", "Meuse", "Elbe", "Danube", "atrazine", "glyphosate", "sorption", "runoff"]
with open(sys.argv[1], "w") as out:
    for r in range(1000000):
        cells = []
        for c in range(10):
            kind = c % 4
            if kind == 0:
                cells.append(str(rnd.randint(-100000, 1000000)))
            elif kind == 1:
                cells.append("%.3f" % rnd.uniform(-1000, 100000))
            elif kind == 2:
                cells.append("%04d-%02d-%02d" % (rnd.randint(1990, 2030), rnd.randint(1, 12), rnd.randint(1, 28)))
            else:
                cells.append(" ".join(rnd.choice(words) for _ in range(rnd.randint(1, 3))))
        out.write("\t".join(cells) + "\n")
PY
fi

dir="$build/toolkit/grid/core"
ours=$("$dir/toolkit_grid_core_compare_bench" "$data" || true)
qt=$(QT_QPA_PLATFORM=offscreen "$dir/toolkit_grid_qt_compare_bench" "$data" || true)
wx=$(xvfb-run -a "$dir/toolkit_grid_wx_compare_bench" "$data" || true)

value() { # program output, key
    local line
    line=$(grep -E "^$2 " <<<"$1" | head -1 || true)
    case "$line" in
        "") echo "-" ;;
        *timeout) echo "> 120 s" ;;
        *) awk '{print $2}' <<<"$line" ;;
    esac
}
printf "%-14s %14s %14s %14s\n" "operation" "ours" "QTableWidget" "wxGrid"
for op in fill insert-x1000 delete-x1000 delete-block insert-block sort-int sort-word unsort find filter unfilter \
    peak-mb; do
    printf "%-14s %14s %14s %14s\n" "$op" "$(value "$ours" "$op")" "$(value "$qt" "$op")" "$(value "$wx" "$op")"
done
# An opponent may run out of time on any operation and then prints no
# further line: a check line that a timed-out opponent never printed is not
# compared (and says so), while ours must always answer and every answer
# given must agree.
timed_out() { # program output
    grep -qE '^[a-z0-9-]+ timeout$' <<<"$1"
}
compare() { # key, what the message names
    local shown=() known=() prog out v
    for prog in ours qt wx; do
        out=${!prog}
        v=$(value "$out" "$1")
        if [ "$v" = "-" ] && [ "$prog" != ours ] && timed_out "$out"; then
            shown+=("not-compared(timeout)")
        else
            shown+=("$v")
            known+=("$v")
        fi
    done
    echo "$1: ${shown[*]}"
    if [ "$(printf '%s\n' "${known[@]}" | sort -u | wc -l)" -ne 1 ] || printf '%s\n' "${known[@]}" | grep -qE -- '^-$|differs'; then
        echo "the grids disagree $2" >&2
        exit 1
    fi
}
for check in check-sort-int check-sort-word check-unsort check-find; do
    compare "$check" "after ${check#check-}"
done
compare checksum "on the texts after the sequence"
for check in check-filter check-unfilter; do
    compare "$check" "after ${check#check-}"
done
