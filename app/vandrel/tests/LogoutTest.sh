#!/usr/bin/env bash
# A session ends under Vandrel at any moment, as a logout does: the
# installed program on a virtual X server is ended, at a random moment
# (seeded) of one of four states, by one of four ways a session ends.
#   states: starting up (before its main window shows), idle, with a modal
#           window open (the project list), calculating (a stand-in engine
#           that does not end by itself);
#   ends:   SIGTERM to the program and the X server's end at once, the X
#           server's end alone, SIGTERM or SIGINT (Ctrl+C in its terminal,
#           the seed picks which) alone, SIGHUP alone;
# every other end under the openbox window manager.
# After every end: the program has ended within the bound, with no crash status
# (an end signal's own status only while it starts, before it can catch
# one; 0 for an end signal later; 1 for a lost display, told once), no
# sanitizer report
# and no "double free" on its error output; no process of the installation
# and no engine it started is left; the database engine's lock is free; a
# calculation that was running left no Summary.out in the engine folder or
# the project folder; and the next start shows its main window. Then an
# end during an unsaved refinements edit and one in the new-project wizard:
# the next start offers the typed value again. Last, a start while another process holds the engine's lock
# names lock and holder.
# The ends take turns through the states and the ways, so four ends meet
# every state and every way once; the seed picks the moments and the order
# of the ways.
# The bound of an end is 10 s (the fifth argument changes it: the test
# command gives more, for a machine loaded with other work).
#   LogoutTest.sh <cmake program> <build folder> [ends] [seed] [bound in s]
set -euo pipefail
cmake=$1
build=$2
ends=${3:-4}
seed=${4:-77}
bound=${5:-10}
work=$(mktemp -d)
xvfb_pid=
wm_pid=
holder=
cleanup() {
  [[ -n ${vandrel_pid:-} ]] && kill -KILL "$vandrel_pid" 2>/dev/null || true
  [[ -n $holder ]] && kill -KILL "$holder" 2>/dev/null || true
  # A stand-in engine a killed program left behind.
  [[ -s ${engine_pid_file:-} ]] && kill -KILL "$(cat "$engine_pid_file")" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill -KILL "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# A step that fails without a message of its own still names the end.
trap 'echo "FAILED (seed $seed, end $end_number: ${state:-} by ${way:-}): line $LINENO: $BASH_COMMAND" >&2' ERR
fail() { echo "FAILED (seed $seed, end $end_number: ${state:-} by ${way:-}): $*" >&2; exit 1; }
# Every wait for the program to get somewhere is generous: a loaded machine
# running the sanitizer build. The end itself has 10 s.
limit=120
end_number=0
RANDOM=$seed

source "$(dirname "${BASH_SOURCE[0]}")/InstalledSession.sh"
source "$(dirname "${BASH_SOURCE[0]}")/WindowReports.sh"
install_for_fresh_user

data=$XDG_DATA_HOME/Vandrel
engine_dir=$data/data/PEC
engine_pid_file=$work/engine.pid
project=Logout_project

# A pause of up to $1 tenths of a second: the moment of the end.
random_pause() { sleep "$(printf '0.%d' $((RANDOM % $1)))"; }

# Every process whose program is installed below the prefix ("<pid> <program>").
# One look at all of them: a program started per process costs seconds on a
# loaded machine. Processes that end meanwhile are passed over.
installed_processes() {
  find /proc/[0-9]*/exe -maxdepth 0 -lname "$prefix/*" -printf '%h %l\n' 2>/dev/null | sed 's|^/proc/||'
  return 0
}
ended() { # <pid>: gone, a zombie no one reaps, or dead while its parent reaps it
  local stat state
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 0
  # The state follows the program's name in parentheses, which may hold spaces.
  state=${stat##*) }
  state=${state%% *}
  [[ -z $state || $state == [ZX] ]]
}

# Clicks a control of the main window until the window it opens reports
# itself: a click that comes while the window is still being mapped is lost.
open_from_main() { # <control> <window> [pattern]
  local try
  for try in $(seq 1 20); do
    click "$1"
    limit=5 report "$2" "${3:-}" && return 0
  done
  return 1
}

# Every other end runs under the openbox window manager.
start_display() {
  [[ -n $xvfb_pid ]] && kill -KILL "$xvfb_pid" 2>/dev/null || true
  [[ -n $wm_pid ]] && kill -KILL "$wm_pid" 2>/dev/null || true
  wm_pid=
  if (((end_number + seed) % 2)); then start_virtual_display openbox; else start_virtual_display; fi
}

# The next start shows its main window and ends with 0 on SIGTERM.
check_next_start() {
  start_program
  report frmMain || fail "the next start shows no main window: $(program_report "$out")"
  kill -TERM "$vandrel_pid"
  finish_program
}

# Opens the new-project wizard from the main window and goes on to its peak
# page.
open_wizard_peak_page() {
  report frmMain || fail "no main window: $(program_report "$out")"
  open_from_main btnUserWizard frmUserWizard 'Select MIRETH project' || fail "no wizard: $(tail -3 "$out")"
  click btnNext
  report frmUserWizard 'View applications' || fail "no applications page"
  click btnNext
  report frmUserWizard 'Enter Peak' || fail "no peak page: $(tail -3 "$out")"
}

# A project to calculate, made through the wizard on the preselected
# scenario project, and the stand-in engine: it writes its process id and
# waits, as a long calculation does.
make_project() {
  start_program
  open_wizard_peak_page
  local row
  for row in $(seq 1 11); do
    [[ -n ${text[grdPec 0 $row]:-} ]] || continue
    type_into grdPec 2 "$row" "2.$row"
    report frmUserWizard "$(cell_shows grdPec 2 "$row" "2.$row")" || fail "no peak in row $row"
    type_into grdPec 3 "$row" "1${row}jun1985" -45
    report frmUserWizard "$(cell_shows grdPec 3 "$row" "1$row-jun-1985")" || fail "no date in row $row"
    click "grdPec 4 $row"
    type_text d
    key Return
    report frmUserWizard "$(cell_shows grdPec 4 "$row" drainage)" || fail "not drainage in row $row"
  done
  click btnNext
  report frmUserWizard 'Finish VANDREL project info' || fail "no last page: $(tail -3 "$out")"
  type_text "$project"
  report frmUserWizard "$(shows edtName "$project")" || fail "the name was not typed"
  click btnFinish
  report frmDWProjects "$(shows txtName "$project")" || fail "no project list on the new project"
  kill -TERM "$vandrel_pid"
  finish_program
  mv "$engine_dir/Tesvorik" "$engine_dir/Tesvorik.real"
  printf '#!/bin/sh\necho $$ > "%s"\nexec sleep 600\n' "$engine_pid_file" >"$engine_dir/Tesvorik"
  chmod +x "$engine_dir/Tesvorik"
}

# Results of earlier inputs in both folders: a calculation must not leave
# them, however it ends.
plant_old_results() {
  local file
  for file in "$engine_dir/Summary.out" "$data/projects/$project/Summary.out"; do
    printf ' * **** OUTPUT *****\r\n * DE PUNT            9.999\r\n' >"$file"
  done
}

states=(startup idle modal calculating)
ways=(term+x x term hup)
way_offset=$((RANDOM % 4))
verified=1
for end_number in $(seq 1 "$ends"); do
  state=${states[$(((end_number - 1) % 4))]}
  way=${ways[$(((end_number - 1 + way_offset + (end_number - 1) / 4) % 4))]}
  start_display
  if [[ $state == calculating && ! -x $engine_dir/Tesvorik.real ]]; then make_project; verified=1; fi
  if [[ $state == startup && $verified == 0 ]]; then check_next_start; fi
  verified=0
  rm -f "$engine_pid_file"

  start_program
  case $state in
    startup) random_pause 30 ;;
    idle)
      report frmMain || fail "no main window: $(program_report "$out")"
      verified=1
      random_pause 15
      ;;
    modal)
      report frmMain || fail "no main window: $(program_report "$out")"
      verified=1
      open_from_main btnProjects frmDWProjects || fail "no project list: $(tail -3 "$out")"
      random_pause 15
      ;;
    calculating)
      report frmMain || fail "no main window: $(program_report "$out")"
      verified=1
      open_from_main btnProjects frmDWProjects "$(shows txtName "$project")" ||
        fail "no project list on the project: $(tail -3 "$out")"
      plant_old_results
      click btnCreateCalc
      for _ in $(seq 1 $((limit * 5))); do [[ -s $engine_pid_file ]] && break; sleep 0.2; done
      [[ -s $engine_pid_file ]] || fail "the stand-in engine did not start: $(tail -3 "$out")"
      random_pause 15
      ;;
  esac

  if ((RANDOM % 2)); then alone=INT; else alone=TERM; fi
  # A program that ended by itself before its end is caught by the checks
  # below, not by a failing kill.
  case $way in
    term+x) kill -TERM "$vandrel_pid" "$xvfb_pid" 2>/dev/null || true ;;
    x) kill -TERM "$xvfb_pid" 2>/dev/null || true ;;
    term) kill -"$alone" "$vandrel_pid" 2>/dev/null || true ;;
    hup) kill -HUP "$vandrel_pid" 2>/dev/null || true ;;
  esac
  # Seen ended once is ended: the shell may reap it between two looks.
  gone=0
  for _ in $(seq 1 $((bound * 10))); do
    if ended "$vandrel_pid"; then gone=1; break; fi
    sleep 0.1
  done
  if ((gone == 0)); then
    # Where it waits, when a debugger is at hand.
    grep -E '^(State|SigPnd|ShdPnd|SigBlk|SigIgn|SigCgt|Threads)' "/proc/$vandrel_pid/status" >"$work/state" 2>&1 || true
    if command -v gdb >/dev/null; then
      gdb -p "$vandrel_pid" -batch -ex 'thread apply all bt 20' >"$work/stacks" 2>&1 || true
    fi
    fail "still running $bound s after the end: $(cat "$work/state")
$(grep -E '^(#|Thread)' "$work/stacks" 2>/dev/null | grep -v -E 'futex|sem_wait' | head -80)
$(program_report "$out")"
  fi
  status=0
  wait "$vandrel_pid" || status=$?
  vandrel_pid=
  if grep -q -E 'ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error|double free' "$out"; then
    fail "a sanitizer report: $(program_report "$out")"
  fi
  case $way in
    term+x) signal_status=$((128 + 15)) ;;
    term) signal_status=$((128 + $(kill -l "$alone"))) ;;
    hup) signal_status=$((128 + 1)) ;;
    *) signal_status= ;;
  esac
  case $status in
    0 | 1) ;;
    *)
      # Before the program can catch an end signal (its first moments), the
      # signal ends it with its own status.
      # And a SIGTERM that comes while the lost display is ending it may meet
      # the database engine's stop, which gives the signal its default back.
      if ! { [[ $state == startup && $way != x && $status == "$signal_status" ]] ||
        { [[ $way == term+x && $status == "$signal_status" ]] && grep -q 'display was lost' "$out"; }; }; then
        fail "ended with status $status: $(program_report "$out")"
      fi
      ;;
  esac
  if [[ $state != startup && $way != x ]]; then
    [[ $status == 0 || $way == term+x ]] || fail "an end signal gave status $status: $(program_report "$out")"
  fi
  # A lost display is told once and ends with 1, also when the program was
  # busy and its message loop took the end.
  if [[ $state != startup && $way == x ]]; then
    [[ $status == 1 ]] || fail "a lost display gave status $status: $(program_report "$out")"
    [[ $(grep -c 'connection to the display was lost' "$out") == 1 ]] || fail "the lost display is not told once"
  fi
  left=$(installed_processes)
  [[ -z $left ]] || fail "processes left: $left"
  if [[ -s $engine_pid_file ]]; then
    ended "$(cat "$engine_pid_file")" || fail "the engine the program started is still running"
  fi
  if [[ $state == calculating ]]; then
    for file in "$engine_dir/Summary.out" "$data/projects/$project/Summary.out"; do
      [[ ! -e $file ]] || fail "$file is left after the calculation ended"
    done
  fi
  if [[ -e $XDG_RUNTIME_DIR/vandrel/fb_init ]]; then
    flock -n "$XDG_RUNTIME_DIR/vandrel/fb_init" true || fail "the database engine's lock is still held"
  fi
done
start_display
check_next_start

# An end during an unsaved edit of the refinements keeps the typed value
# out of the project and in the user's data path; the next start asks first
# and Yes shows the value, unsaved.
end_number=$((ends + 1))
state=refinements
way=term
[[ -x $engine_dir/Tesvorik.real ]] || make_project
start_display
start_program
report frmMain || fail "no main window: $(program_report "$out")"
open_from_main btnProjects frmDWProjects "$(shows txtName "$project")" || fail "no project list on the project"
click btnRefinements
report frmRefinements || fail "no refinements window"
click 'pagPages tab 1'
report frmRefinements '^cell: grdADF 1 1 ' || fail "no dilution factors"
type_into grdADF 1 1 0.33 60
report frmRefinements "$(cell_shows grdADF 1 1 0.33)" || fail "the dilution factor was not typed"
kill -TERM "$vandrel_pid"
finish_program
kept=$data/unsaved-changes.txt
[[ -f $kept ]] || fail "no unsaved changes kept"
grep -qx 'factor 0.33' "$kept" || fail "the kept changes lack the typed factor: $(cat "$kept")"
start_program
when='[0-9][0-9]-[0-9][0-9]-[0-9][0-9][0-9][0-9] [0-9][0-9]:[0-9][0-9]'
asked="Changes to the refinements of project $project were not saved when the program was ended on $when[.] "
report MessageDialog "${asked}Open them again[?]" ||
  fail "no question about the kept changes: $(program_report "$out")"
click Yes
report frmRefinements || fail "no refinements window after Yes: $(program_report "$out")"
click 'pagPages tab 1'
report frmRefinements "$(cell_shows grdADF 1 1 0.33)" || fail "the kept factor is not shown: $(tail -5 "$out")"
[[ ! -e $kept ]] || fail "the kept changes were not removed after Yes"
kill -TERM "$vandrel_pid"
finish_program
[[ -f $kept ]] || fail "the changes shown again were not kept at the next end"
rm -f "$kept"

# The same during the new-project wizard: a peak typed on its third page is
# kept, the next start asks with the wizard's own question, and Yes opens the
# wizard with the peak in, reached again by Next.
state=wizard
start_program
open_wizard_peak_page
run_row=
for row in $(seq 1 11); do [[ -n ${text[grdPec 0 $row]:-} ]] && { run_row=$row; break; }; done
[[ -n $run_row ]] || fail "no run on the peak page"
type_into grdPec 2 "$run_row" 7.25
report frmUserWizard "$(cell_shows grdPec 2 "$run_row" 7.25)" || fail "the peak was not typed"
kill -TERM "$vandrel_pid"
finish_program
[[ -f $kept ]] || fail "no unsaved wizard kept"
grep -qx 'peak 7.25' "$kept" || fail "the kept wizard lacks the typed peak: $(cat "$kept")"
start_program
report MessageDialog "The new project was not saved when the program was ended on $when[.] Open it again[?]" ||
  fail "no question about the kept wizard: $(program_report "$out")"
click Yes
report frmUserWizard 'Select MIRETH project' || fail "no wizard after Yes: $(program_report "$out")"
[[ ! -e $kept ]] || fail "the kept wizard was not removed after Yes"
click btnNext
report frmUserWizard 'View applications' || fail "no applications page after Yes"
click btnNext
report frmUserWizard "$(cell_shows grdPec 2 "$run_row" 7.25)" || fail "the kept peak is not shown: $(tail -5 "$out")"
kill -TERM "$vandrel_pid"
finish_program
[[ -f $kept ]] || fail "the wizard shown again was not kept at the next end"
rm -f "$kept"

# A start while another process holds the database engine's lock says so,
# naming the lock and its holder, instead of waiting unseen; a SIGTERM then
# ends it as any other.
# The holder is one process, with no child of its own: a child would outlive
# it, and with it the test's output, which CTest waits for until it closes.
end_number=lock
lock_file=$XDG_RUNTIME_DIR/vandrel/fb_init
lives_with_test python3 -c 'import fcntl, sys, time
with open(sys.argv[1], "a") as lock:
    fcntl.flock(lock, fcntl.LOCK_EX)
    time.sleep(600)' "$lock_file" >/dev/null 2>&1 &
holder=$!
for _ in $(seq 1 $((limit * 5))); do flock -n "$lock_file" true || break; sleep 0.2; done
! flock -n "$lock_file" true || fail "the lock holder did not take the lock"
start_program
report MessageDialog "fb_init is held by process $holder [(]python3[)]" ||
  fail "no message naming the held lock: $(program_report "$out")"
kill "$holder"
holder=
kill -TERM "$vandrel_pid"
finish_program
echo "$ends ends passed (seed $seed)"
