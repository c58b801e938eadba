#!/usr/bin/env bash
# A second start of Vandrel brings the first back into view and ends with 0,
# as a user starting it again from a menu expects: the installed program on
# the SDL2 backend of a virtual X server, with a fresh user's folders
# completed by the installed setup.
#   - Covered by another program's window, which has the keyboard: after the
#     second start the first is stacked above that window and has the
#     keyboard focus.
#   - Under a window manager also minimised by it (`xdotool windowminimize`,
#     WM_STATE Iconic): after the second start the first is mapped again,
#     WM_STATE Normal, and the active window; also when the desktop
#     activates it. (Without a window manager nothing minimises a window:
#     the request goes unanswered.)
#   - With the project list open (modal) and another window active: after
#     the second start the list has the keyboard, and Escape closes it.
#   - Stopped (`kill -STOP`): the second start names the first's process in
#     a message and ends with 1; after `kill -CONT` a start hands over again.
# With "openbox" as third argument the test runs under that window manager,
# started on the virtual server and waited for until it manages the screen.
# Every step waits, bounded, for what it needs; nothing waits a fixed time.
#   SecondStartTest.sh <cmake program> <build folder> [openbox]
set -euo pipefail
cmake=$1
build=$2
manager=${3:-}
work=$(mktemp -d)
xvfb_pid= wm_pid= vandrel_pid= cover_pid= stopped_pid=
cleanup() {
  # Whatever a failed step left behind is ended: the test waits for every
  # process it started.
  [[ -n $vandrel_pid ]] && kill -KILL "$vandrel_pid" 2>/dev/null || true
  [[ -n $stopped_pid ]] && kill -KILL "$stopped_pid" 2>/dev/null || true
  [[ -n $cover_pid ]] && kill "$cover_pid" 2>/dev/null || true
  [[ -n $wm_pid ]] && kill "$wm_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
# Every wait is generous: a loaded machine running the sanitizer build.
limit=120
# Polls a condition (a command) every fifth of a second, up to the limit.
wait_until() {
  for _ in $(seq 1 $((limit * 5))); do
    "$@" && return 0
    sleep 0.2
  done
  return 1
}

source "$(dirname "${BASH_SOURCE[0]}")/InstalledSession.sh"
source "$(dirname "${BASH_SOURCE[0]}")/WindowReports.sh"
start_installed_session "$manager"

# The window that has the keyboard: the active one under a window manager,
# the X focus without one (decimal ids, as xdotool prints them).
keyboard_window() {
  if [[ -n $manager ]]; then xdotool getactivewindow 2>/dev/null; else xdotool getwindowfocus 2>/dev/null; fi
}
has_keyboard() { [[ $(keyboard_window) == "$1" ]]; }
# Top-level windows bottom first: the manager's stacking list, or the
# root's children without one (xwininfo lists them top first).
stacking() {
  if [[ -n $manager ]]; then
    xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*' | while read -r id; do echo $((id)); done
  else
    xwininfo -root -children | grep -o '^ *0x[0-9a-f]*' | tac | while read -r id; do echo $((id)); done
  fi
}
above() { # <window> <other>: whether the first is stacked above the other
  local order
  order=$(stacking | grep -n -x -e "$1" -e "$2")
  [[ $(tail -1 <<<"$order" | cut -d: -f2) == "$1" && $(wc -l <<<"$order") == 2 ]]
}
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
wm_state() { xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/^[[:space:]]*window state: //p'; }
iconic() { [[ $(wm_state "$1") == Iconic ]]; }

out=$work/vandrel.out
VANDREL_REPORT_WINDOWS=1 lives_with_test "$prefix/bin/Vandrel" >"$out" 2>&1 &
vandrel_pid=$!
# The first report of the main window comes from the running message loop.
main_reported() { grep -q '^window shown: frmMain ' "$out"; }
wait_until main_reported || fail "no report of the main window: $(tail -5 "$out")"
main=$(xdotool search --name '^VANDREL_1.4.2 - Drinking water from surface waters$' | tail -1)
[[ -n $main ]] || fail "no main window"
wait_until has_keyboard "$main" || fail "the main window does not have the keyboard at its start"

second_start() {
  timeout "$limit" "$prefix/bin/Vandrel" >"$work/second.out" 2>&1 ||
    fail "the second start ended with $?: $(tail -5 "$work/second.out")"
  kill -0 "$vandrel_pid" 2>/dev/null || fail "the first instance ended"
}

# ---- Covered by another program's window that has the keyboard.
lives_with_test xmessage -geometry 1280x1024+0+0 -name cover "another program" &
cover_pid=$!
cover=
find_cover() { cover=$(xdotool search --classname '^cover$' 2>/dev/null | tail -1); [[ -n $cover ]] && viewable "$cover"; }
wait_until find_cover || fail "the covering window did not show"
if [[ -n $manager ]]; then xdotool windowactivate "$cover"; else xdotool windowraise "$cover" windowfocus "$cover"; fi
wait_until has_keyboard "$cover" || fail "the covering window did not take the keyboard"
wait_until above "$cover" "$main" || fail "the covering window is not above the main window"
second_start
wait_until above "$main" "$cover" || fail "a second start left the first window below the covering one"
wait_until has_keyboard "$main" || fail "a second start left the keyboard on $(keyboard_window), not the first window $main"

# ---- A modal window open (the project list), another program's window
# active: a second start gives the keyboard to the modal window, not to the
# main window it disabled, and Escape then closes it.
report frmMain || fail "no report of the main window"
click btnProjects
report frmDWProjects || fail "no project list: $(tail -3 "$out")"
list=$(xdotool search --name '^Overview of VANDREL projects$' | tail -1)
[[ -n $list ]] || fail "no project list window"
if [[ -n $manager ]]; then xdotool windowactivate "$cover"; else xdotool windowraise "$cover" windowfocus "$cover"; fi
wait_until has_keyboard "$cover" || fail "the covering window did not take the keyboard from the list"
second_start
wait_until has_keyboard "$list" || fail "a second start gave the keyboard to $(keyboard_window), not the open list $list"
key Escape
report frmMain || fail "Escape did not close the list after the second start"

# ---- Minimised by the window manager, brought back by a second start and
# by the desktop's activation: each time at the place it had, on screen.
place_of() { xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }'; }
at_place() { [[ $(place_of "$main") == "$1" ]]; }
if [[ -n $manager ]]; then
  for restore in second_start activation; do
    before=$(place_of "$main")
    xdotool windowminimize "$main"
    wait_until iconic "$main" || fail "the window manager did not minimise the main window"
    viewable "$main" && fail "the minimised main window is still mapped"
    if [[ $restore == second_start ]]; then second_start; else xdotool windowactivate "$main"; fi
    wait_until has_keyboard "$main" ||
      fail "$restore did not activate the minimised first window (WM_STATE $(wm_state "$main"))"
    [[ $(wm_state "$main") == Normal ]] || fail "the first window is still $(wm_state "$main")"
    viewable "$main" || fail "the first window is not mapped"
    [[ $restore == activation ]] || above "$main" "$cover" || fail "the restored first window is below the covering one"
    wait_until at_place "$before" || fail "after $restore the window is at $(place_of "$main"), not at $before"
  done
fi

# ---- The first instance stopped (`kill -STOP`, as a hung one): a second
# start never ends silently with success. Within a bounded time it names the
# process that does not answer, on its error output and in a box, and ends
# with 1 once the box is answered. Once the first runs again, the next start
# hands over as before.
kill -STOP "$vandrel_pid"
stopped_out=$work/stopped.out
lives_with_test "$prefix/bin/Vandrel" >"$stopped_out" 2>&1 &
stopped_pid=$!
said_not_answering() {
  grep -qxF "Vandrel is already running (process $vandrel_pid) but does not answer. Wait until it answers and start Vandrel again, or end that process (kill -KILL $vandrel_pid) and start Vandrel again." "$stopped_out"
}
box=
error_box_shown() { box=$(xdotool search --name '^Error$' 2>/dev/null | tail -1); [[ -n $box ]] && viewable "$box"; }
wait_until said_not_answering || { kill -CONT "$vandrel_pid"; fail "the start beside a stopped first said: $(tail -3 "$stopped_out")"; }
wait_until error_box_shown || { kill -CONT "$vandrel_pid"; fail "the start beside a stopped first shows no box"; }
if [[ -n $manager ]]; then xdotool windowactivate "$box"; else xdotool windowraise "$box" windowfocus "$box"; fi
wait_until has_keyboard "$box" || { kill -CONT "$vandrel_pid"; fail "the box did not take the keyboard"; }
key Return
ended() { ! kill -0 "$stopped_pid" 2>/dev/null; }
wait_until ended || { kill -CONT "$vandrel_pid"; kill -KILL "$stopped_pid"; fail "Return did not end the start beside a stopped first"; }
status=0
wait "$stopped_pid" || status=$?
stopped_pid=
kill -CONT "$vandrel_pid"
[[ $status == 1 ]] || fail "the start beside a stopped first ended with $status, not 1"
second_start
wait_until has_keyboard "$main" || fail "after the first ran again a second start left the keyboard on $(keyboard_window)"

# The first instance still answers: it ends as the user closing it with 0.
kill -TERM "$vandrel_pid"
status=0
wait "$vandrel_pid" || status=$?
vandrel_pid=
[[ $status == 0 ]] || fail "Vandrel ended with $status: $(program_report "$out")"
echo "a second start brought the first instance back${manager:+ under $manager}"
