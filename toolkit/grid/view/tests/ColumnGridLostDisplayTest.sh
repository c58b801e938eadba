#!/usr/bin/env bash
# The column widths and order a user set with the mouse outlive the end of
# the session, however it comes: the column grid end demo ("mouse") on a
# virtual X server of its own, a column border dragged wider and a header
# dragged onto another column, then, after a random pause (0 to 2 s, seeded)
# of an idle program, its session ends in one of four ways in turn:
#   x        the X server is killed
#   xkill    the program's display connection is closed (xkill)
#   term+x   SIGTERM to the program and the X server's end at once
#   hup      SIGHUP alone
# every other run under the openbox window manager. After each end the
# program has ended (status 1 for a lost display, 0 for an end signal, either
# for both at once), and the INI file holds the order and widths the program
# last reported, the registry the second form's grid's.
#   ColumnGridLostDisplayTest.sh <demo> [runs] [seed]
# The test command makes four runs; many more find a rare loss.
set -euo pipefail
demo=$1
runs=${2:-4}
seed=${3:-$RANDOM}
work=$(mktemp -d)
xvfb_pid=
wm_pid=
demo_pid=
cleanup() {
  [[ -n $demo_pid ]] && kill -KILL "$demo_pid" 2>/dev/null || true
  [[ -n $wm_pid ]] && kill -KILL "$wm_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill -KILL "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED (seed $seed, run $run: ${way:-} after ${pause:-}): $*" >&2; exit 1; }
trap 'echo "FAILED (seed $seed, run ${run:-0}): line $LINENO: $BASH_COMMAND" >&2' ERR
# Every wait for the program to get somewhere is generous: a loaded machine
# running the sanitizer build.
limit=120
run=0
RANDOM=$seed
echo "$runs runs, seed $seed"

# The virtual X server and openbox, as the desktop program's tests start them.
source "$(dirname "${BASH_SOURCE[0]}")/../../../../app/vandrel/tests/InstalledSession.sh"

# Waits until the program's output has a line matching the pattern; prints
# the last such line.
wait_for_line() { # <pattern>
  local look
  for look in $(seq 1 $((limit * 10))); do
    if grep -q -E "$1" "$out"; then
      grep -E "$1" "$out" | tail -1
      return 0
    fi
    kill -0 "$demo_pid" 2>/dev/null || break
    sleep 0.1
  done
  fail "no line '$1'; the program said: $(tail -20 "$out")"
}

# A point the program printed before "ready": "<x> <y>" in its form's client.
place() { grep -m1 "^$1 $2 " "$out" | cut -d' ' -f3-; }

# Presses at one point of the form, moves in steps to another and releases.
drag() { # <x> <y> <to x> <to y>
  local args=(mousemove --window "$window" "$1" "$2" mousedown 1) step
  for step in 1 2 3 4 5 6 7 8; do
    args+=(mousemove --window "$window" $(($1 + ($3 - $1) * step / 8)) $(($2 + ($4 - $2) * step / 8)))
  done
  args+=(mouseup 1)
  xdotool "${args[@]}"
}

# Waits until the program has ended (bounded); sets status.
wait_for_end() {
  local look
  for look in $(seq 1 $((limit * 10))); do
    if ended "$demo_pid"; then
      status=0
      wait "$demo_pid" || status=$?
      demo_pid=
      return 0
    fi
    sleep 0.1
  done
  fail "still running $limit s after the end: $(tail -20 "$out")"
}
ended() { # <pid>: gone, or a zombie
  local stat state
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 0
  state=${stat##*) }
  state=${state%% *}
  [[ -z $state || $state == [ZX] ]]
}

# The INI section the grid keeps for a "columns" line.
section_of() { # <order> <widths>
  local order=$1 k widths
  IFS=, read -r -a widths <<<"$2"
  printf '[Main]\r\n'
  for ((k = 0; k < ${#order}; k++)); do
    printf 'CP%d=%d\r\n' "$k" $(($(printf '%d' "'${order:k:1}") - 65))
  done
  for ((k = 0; k < ${#widths[@]}; k++)); do
    printf 'Col%d=%d\r\n' "$k" "${widths[k]}"
  done
  printf '\r\n'
}

ways=(x xkill term+x hup)
for ((run = 1; run <= runs; run++)); do
  way=${ways[$(((run - 1) % ${#ways[@]}))]}
  tenths=$((RANDOM % 21))
  pause=$((tenths / 10)).$((tenths % 10))
  place_dir=$work/run$run
  mkdir -p "$place_dir/registry"
  out=$place_dir/out
  xvfb_pid= wm_pid=
  if ((run % 2)); then start_virtual_display; else start_virtual_display openbox; fi
  VANDREL_BACKEND=sdl ASAN_OPTIONS=detect_leaks=0 VANDREL_REGISTRY_DIR=$place_dir/registry \
    setpriv --pdeathsig KILL -- "$demo" mouse "$place_dir/grid.ini" >"$out" 2>&1 &
  demo_pid=$!
  wait_for_line '^ready$' >/dev/null
  first=$(wait_for_line '^columns ')
  [[ $first == "columns DABC 94,61,72,83" ]] || fail "the grid began with $first"
  window=$(xdotool search --sync --onlyvisible --name '^Column grid end demo$' | head -1)
  # The first column 30 pixels wider by its border, then the third header
  # onto the first.
  read -r bx by <<<"$(place border 0)"
  drag "$bx" "$by" $((bx + 30)) "$by"
  wait_for_line '^columns DABC 124,' >/dev/null
  read -r hx hy <<<"$(place head 2)"
  read -r tx ty <<<"$(place head 0)"
  # The first header moved 30 pixels with the border.
  drag "$hx" "$hy" $((tx + 30)) "$ty"
  for look in $(seq 1 $((limit * 10))); do
    last=$(wait_for_line '^columns [A-D]{4} ')
    [[ $last != "columns DABC "* ]] && break
    sleep 0.1
  done
  [[ $last != "columns DABC "* ]] || fail "no column moved: $last"
  read -r _ order widths <<<"$last"
  # Idle a while, then the end.
  sleep "$pause"
  case $way in
    x) kill -TERM "$xvfb_pid" ;;
    xkill) xkill -id "$window" >/dev/null ;;
    term+x) kill -TERM "$demo_pid" "$xvfb_pid" ;;
    hup) kill -HUP "$demo_pid" ;;
  esac
  wait_for_end
  case $way in
    x | xkill) [[ $status == 1 ]] || fail "a lost display gave status $status: $(tail -20 "$out")" ;;
    term+x) [[ $status == 0 || $status == 1 ]] || fail "ended with status $status: $(tail -20 "$out")" ;;
    hup) [[ $status == 0 ]] || fail "SIGHUP gave status $status: $(tail -20 "$out")" ;;
  esac
  if grep -q -E 'ERROR: AddressSanitizer|runtime error|Not kept at the end' "$out"; then
    fail "the program said: $(tail -20 "$out")"
  fi
  expected=$(section_of "$order" "$widths" | od -c)
  [[ -f $place_dir/grid.ini ]] || fail "no INI file was written"
  actual=$(od -c <"$place_dir/grid.ini")
  [[ $actual == "$expected" ]] ||
    fail "the INI file holds $(tr '\r\n' ' |' <"$place_dir/grid.ini"), the grid showed $order $widths"
  registry=$(find "$place_dir/registry" -type f -exec cat {} +)
  for value in '"Pos0"=dword:00000003' '"Pos3"=dword:00000002' '"Col0"=dword:0000004e' \
    '"Col1"=dword:0000002d' '"Col3"=dword:00000043'; do
    [[ $registry == *"$value"* ]] || fail "the registry lacks $value: $registry"
  done
  [[ -n $wm_pid ]] && kill -KILL "$wm_pid" 2>/dev/null || true
  kill -KILL "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  echo "run $run: $way after $pause s: kept $order $widths"
done
echo "$runs passed, 0 failed"
