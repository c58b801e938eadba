#!/usr/bin/env bash
# Vandrel on a virtual X server, as a user meets it: the build installed into
# a fresh prefix, a fresh user's folders completed by the installed setup,
# then the installed program started on the SDL2 backend. The main window is
# found by its caption and checked on a screenshot; a second start while the
# first runs ends at once with 0. Then the user's road: the wizard makes a
# project from the fruit and vegetables example scenario project (a grouping
# chosen for each run where asked; peaks, dates, "drainage", a name); the
# project list's "Edit
# Refinements..." changes a dilution factor and a market share and saves
# them; "Create input files &&
# Calculate" runs the installed engine and "Yes" shows "Summary results",
# checked on a screenshot; "Exit" ends the program with 0. The project folder
# then holds the engine's input files and Summary.out, and the project
# database (read with sqlite3) the changed values. A second run finds the
# project in "View Projects" with its name in the panel and the saved values
# in its refinements.
#
# With "openbox" the same road runs under that window manager, as users
# have it, with more on the way: the wizard's grouping check is met once
# before the groupings are picked; CropPEC.inp counts every run entered;
# the results window shows Summary.out's values; a substance the engine
# refuses (a property out of range in a copy of the substance store) gives
# "Calculation failed" with the engine's message; a delete that the project
# database refuses (made immutable) keeps the project's folder; the program
# ends through the window manager's close of the main window.
#
# The program is started with VANDREL_REPORT_WINDOWS set: it then prints
# what its active window shows (controls, grid cells, tabs with their screen
# places and texts) each time that changes, and every step waits, bounded,
# for the report it needs; nothing waits a fixed time.
#   VandrelOnXvfbTest.sh <cmake program> <build folder> [openbox]
set -euo pipefail
cmake=$1
build=$2
wm=${3:-}
work=$(mktemp -d)
xvfb_pid=
vandrel_pid=
wm_pid=
immutable=
cleanup() {
  [[ -n $immutable ]] && chattr -i "$immutable" 2>/dev/null || true
  # A program left behind by a failed step is ended outright: the test
  # waits for every process it started.
  [[ -n $vandrel_pid ]] && kill -KILL "$vandrel_pid" 2>/dev/null || true
  [[ -n $wm_pid ]] && kill "$wm_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
# Every wait is generous: a loaded machine running the sanitizer build.
limit=120

source "$(dirname "${BASH_SOURCE[0]}")/InstalledSession.sh"
start_installed_session "$wm"
if [[ $wm == openbox ]]; then
  # The substance store of this run: a copy, which the test changes.
  cp "$prefix/lib/vandrel/vorn.sqlite" "$work/vorn.sqlite"
  export VORN_STORE=$work/vorn.sqlite
fi

source "$(dirname "${BASH_SOURCE[0]}")/WindowReports.sh"

start_program
main_caption='VANDREL_1.4.2 - Drinking water from surface waters'
main=$(find_window "$main_caption") || fail "no main window"
# The window is placed and painted once the databases are open: wait for
# its button face, then check the Wizard button's orange star.
if [[ $wm == openbox ]]; then
  # The manager's frame moves the client, and X tools then misplace it:
  # the places come from the program's own report.
  report frmMain || fail "no report of the main window"
  pages=(${box[PageControl1]})
  face=
  for _ in $(seq 1 "$limit"); do
    import -window root "$work/main.png"
    face=$(pixel "$work/main.png" $((pages[0] + pages[2] - 20)) $((pages[1] + pages[3] - 20)))
    [[ $face == "240,240,240" ]] && break
    sleep 1
  done
  [[ $face == "240,240,240" ]] || fail "main window face is $face"
  ink_at "$work/main.png" "${place[btnUserWizard]}" || fail "the wizard button is not drawn at ${place[btnUserWizard]}"
  # The window may not change on the second start: the road goes on from
  # this report.
  seen=0
else
  face=
  for _ in $(seq 1 "$limit"); do
    main=$(find_window "$main_caption")
    # The window found may be replaced while the program starts up: look again.
    geometry=$(xdotool getwindowgeometry --shell "$main" 2>/dev/null) || { sleep 1; continue; }
    eval "$geometry"
    import -window root "$work/main.png"
    face=$(pixel "$work/main.png" $((X + WIDTH - 20)) $((Y + HEIGHT - 20)))
    [[ $face == "240,240,240" ]] && break
    sleep 1
  done
  [[ $face == "240,240,240" ]] || fail "main window face is $face"
  star=$(pixel "$work/main.png" $((X + 41)) $((Y + 81)))
  [[ $star == "230,160,0" ]] || fail "the wizard glyph is $star at $((X + 41)),$((Y + 81))"
fi

# A second start raises the first and ends with 0.
timeout "$limit" "$prefix/bin/Vandrel" || fail "the second start ended with $?"

# ---- The wizard on the fruit and vegetables example, the third project in
# the list: its runs' crops each have several groupings.
report frmMain || fail "no report of the main window"
click btnUserWizard
report frmUserWizard 'Select MIRETH project' || fail "no wizard: $(tail -3 "$out")"
[[ -n ${text[cmbTravoProjects]} ]] || fail "no scenario project chosen"
click cmbTravoProjects
key Down Down Return
report frmUserWizard "$(shows cmbTravoProjects Examplofen_fruit_veg)" || fail "the fruit and vegetables project was not chosen"
click btnNext
report frmUserWizard 'View applications' || fail "no applications page"
# A grouping chosen where asked (its first, fourth and fifth rows): a click
# on the run's cell puts its list editor up (on the first run it is up
# already, and the click drops its list), the grouping's first letter picks
# it in the list and Return takes it. Each click goes to the place of the
# latest report, the letters to the editor wherever the click left the grid
# scrolled; each pick is read back.
asked=()
for row in $(seq 1 11); do
  [[ ${text[grdCrops 1 $row]:-} == '<select Korvalis crop>' ]] && asked+=("$row")
done
[[ ${asked[*]} == "1 4 5" ]] || fail "groupings are asked in rows ${asked[*]}"
if [[ $wm == openbox ]]; then
  # Next before any grouping is picked: refused, and the page stays.
  click btnNext
  report MessageDialog 'Select Korvalis crop' || fail "no grouping check: $(tail -3 "$out")"
  click OK
  report frmUserWizard 'View applications' || fail "the wizard left its applications page"
fi
picks=("Apples and pears" "Leafy vegetables" "Cabbages")
for i in 0 1 2; do
  row=${asked[$i]}
  click "grdCrops 1 $row"
  type_text "${picks[$i]:0:1}"
  key Return
  report frmUserWizard "$(cell_shows grdCrops 1 "$row" "${picks[$i]}")" || fail "${picks[$i]} not picked in row $row"
done
click btnNext
report frmUserWizard 'Enter Peak' || fail "no peak page: $(tail -3 "$out")"
# A peak, its date and "drainage" for every run.
rows=0
for row in $(seq 1 11); do
  [[ -n ${text[grdPec 0 $row]:-} ]] || continue
  rows=$((rows + 1))
  type_into grdPec 2 "$row" "1.$row"
  report frmUserWizard "$(cell_shows grdPec 2 "$row" "1.$row")" || fail "no peak in row $row"
  type_into grdPec 3 "$row" "1${row}jun1985" -45
  report frmUserWizard "$(cell_shows grdPec 3 "$row" "1$row-jun-1985")" || fail "no date in row $row"
  click "grdPec 4 $row"
  type_text d
  key Return
  report frmUserWizard "$(cell_shows grdPec 4 "$row" drainage)" || fail "not drainage in row $row"
done
((rows > 0)) || fail "no run to enter a peak for"
click btnNext
report frmUserWizard 'Finish VANDREL project info' || fail "no last page: $(tail -3 "$out")"
project=Road_project
type_text "$project"
report frmUserWizard "$(shows edtName "$project")" || fail "the name was not typed"
click btnFinish

# ---- The project list on the new project: its refinements.
report frmDWProjects "$(shows txtName "$project")" || fail "no project list on the new project"
click btnRefinements
report frmRefinements || fail "no refinements window"
click 'pagPages tab 1'
report frmRefinements '^cell: grdADF 1 1 ' || fail "no dilution factors"
type_into grdADF 1 1 0.5 60
report frmRefinements "$(cell_shows grdADF 1 1 0.5)" || fail "the dilution factor was not typed"
click 'pagPages tab 2'
report frmRefinements '^cell: fraRCA1.grdAbsPoints1 3 1 ' || fail "no market shares"
type_into fraRCA1.grdAbsPoints1 3 1 0.25
report frmRefinements "$(cell_shows fraRCA1.grdAbsPoints1 3 1 0.25)" || fail "the market share was not typed"
click btnClose

# ---- The engine run and its results.
report frmDWProjects '^control: txtName ' || fail "the refinements window did not close: $(tail -3 "$out")"
click btnCreateCalc
report MessageDialog 'Do you want to view the result' || fail "no question after the calculation: $(tail -5 "$out")"
click Yes
report frmResults 'Summary results' || fail "no results window"
if [[ $wm == openbox ]]; then
  # The values shown are Summary.out's: its ten result rows, each without
  # the 21 characters before the value, in the grid's rows 1 to 9 and 11.
  summary=$XDG_DATA_HOME/Vandrel/projects/$project/Summary.out
  mapfile -t values < <(awk '/OUTPUT/ { out = 1 } out && /DE PUNT/ && !started { n = 10; started = 1 }
    n > 0 { sub(/^[ \t]+/, ""); v = substr($0, 22); gsub(/^[ \t]+|[ \t\r]+$/, "", v); print v; n-- }' "$summary")
  ((${#values[@]} == 10)) || fail "Summary.out holds ${#values[@]} result rows"
  for row in $(seq 1 9); do
    [[ -z ${place[grdAbsPoints 1 $row]:-} ]] || expect_text "grdAbsPoints 1 $row" "${values[$((row - 1))]}"
  done
fi
import -window root "$work/results.png"
# The header and every point row shown: a name and a value, drawn. The
# last row reported may be only partly in view (reported at the middle of
# its visible part, where its text is not): it is not looked at.
points=0
last_shown=0
for row in $(seq 0 11); do [[ -z ${place[grdAbsPoints 0 $row]:-} ]] || last_shown=$row; done
for row in $(seq 0 $((last_shown - 1))); do
  [[ -n ${place[grdAbsPoints 0 $row]:-} ]] || continue
  [[ -n ${text[grdAbsPoints 0 $row]:-} && -n ${text[grdAbsPoints 1 $row]:-} ]] || fail "results row $row is empty"
  ink_at "$work/results.png" "${place[grdAbsPoints 0 $row]}" || fail "results row $row is not drawn"
  points=$((points + 1))
done
((points > 5)) || fail "only $((points - 1)) points shown in the results"
# The ten points' last rows, scrolled into view by moving the cursor down
# the first column (Ctrl+End would go to the last column and scroll the
# first out of view): the empty row that sets the last point apart, and
# that point.
# A report may come while the keys are still on their way, with the last
# row only partly in view: a cell partly shown is reported at the middle of
# its visible part, where the row's text is not once it is fully in view.
# So the reports are followed until the last row stands as far below the row
# above it as that one below its own (a whole row).
click "grdAbsPoints 0 1"
xdotool key --repeat 10 Down
whole_row() { # <grid> <row>
  local above=(${place["$1 0 $(($2 - 1))"]:-}) two_above=(${place["$1 0 $(($2 - 2))"]:-}) row=(${place["$1 0 $2"]:-})
  [[ -n ${row[1]:-} && -n ${above[1]:-} && -n ${two_above[1]:-} ]] &&
    ((row[1] - above[1] == above[1] - two_above[1]))
}
report frmResults '^cell: grdAbsPoints 0 11 ' || fail "the last point was not scrolled into view"
until whole_row grdAbsPoints 11; do
  report frmResults '^cell: grdAbsPoints 0 11 ' || fail "the last point was not scrolled fully into view"
done
drawn "$work/results-end.png" "${place[grdAbsPoints 0 11]}" || fail "the last point is not drawn"
[[ -z ${text[grdAbsPoints 0 10]} && -z ${text[grdAbsPoints 1 10]} ]] || fail "the row before the last point is not empty"
! ink_at "$work/results-end.png" "${place[grdAbsPoints 0 10]}" || fail "the empty row is drawn on"
expect_text 'grdAbsPoints 0 11' 'Bommelerwaard (sub-area of Brakel)'
[[ $wm != openbox ]] || expect_text 'grdAbsPoints 1 11' "${values[9]}"
click btnClose
report frmDWProjects '^control: txtName ' || fail "the results did not close"
if [[ $wm == openbox ]]; then
  # Every run entered reaches the engine.
  croppec=$XDG_DATA_HOME/Vandrel/projects/$project/CropPEC.inp
  grep -q '^3 total number of crops with different Korvalis crop grouping codeIDs' "$croppec" || fail "CropPEC.inp: $(grep total "$croppec")"
  grep -q '^3 total number of crops in FOCUS-SW D3 project' "$croppec" || fail "CropPEC.inp: $(grep total "$croppec")"
  grep -q '^6 total number of applications' "$croppec" || fail "CropPEC.inp: $(grep total "$croppec")"
  # While the engine runs (a stand-in that waits for the test's word) the
  # list repaints what another window uncovers, and what is typed or
  # clicked meanwhile neither acts nor answers the question after the run.
  engine_dir=$XDG_DATA_HOME/Vandrel/data/PEC
  mv "$engine_dir/Tesvorik" "$engine_dir/Tesvorik.real"
  printf '#!/bin/sh\ntouch "%s"\nwhile [ ! -e "%s" ]; do sleep 0.1; done\nexec ./Tesvorik.real\n' \
    "$work/engine-started" "$work/engine-go" >"$engine_dir/Tesvorik"
  chmod +x "$engine_dir/Tesvorik"
  click btnCreateCalc
  wait_until_file() { for _ in $(seq 1 $((limit * 5))); do [[ -e $1 ]] && return 0; sleep 0.2; done; return 1; }
  wait_until_file "$work/engine-started" || fail "the stand-in engine did not start"
  grid=(${box[grdProjects]})
  area="${grid[2]}x${grid[3]}+${grid[0]}+${grid[1]}"
  import -window root -crop "$area" "$work/list-before.png"
  lives_with_test xmessage -geometry "${grid[2]}x${grid[3]}+${grid[0]}+${grid[1]}" -name coverer "covering" &
  coverer=$!
  covered=
  for _ in $(seq 1 "$limit"); do
    import -window root -crop "$area" "$work/list-covered.png"
    [[ $(compare -metric AE "$work/list-before.png" "$work/list-covered.png" null: 2>&1) != 0 ]] && { covered=1; break; }
    sleep 0.5
  done
  [[ -n $covered ]] || fail "the covering window did not show"
  kill "$coverer"
  wait "$coverer" 2>/dev/null || true
  repainted=
  for _ in $(seq 1 "$limit"); do
    import -window root -crop "$area" "$work/list-after.png"
    [[ $(compare -metric AE "$work/list-before.png" "$work/list-after.png" null: 2>&1) == 0 ]] && { repainted=1; break; }
    sleep 0.5
  done
  [[ -e $work/engine-go ]] && fail "the engine ended during the check"
  [[ -n $repainted ]] || fail "the list was not repainted while the engine ran"
  key Return
  type_text n
  xdotool mousemove "$((grid[0] + 40))" "$((grid[1] + grid[3] - 10))" click 1
  # The close box of the list's frame: the desktop's request, not a click
  # in the window, refused as well (the list stays for the question).
  list_window=$(xdotool search --name '^Overview of VANDREL projects$' | tail -1)
  read -r list_x list_y list_width < <(xwininfo -id "$list_window" |
    awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } /Width/ { w = $2 } END { print x, y, w }')
  xdotool mousemove "$((list_x + list_width - 10))" "$((list_y - 10))" click 1
  touch "$work/engine-go"
  report MessageDialog 'Do you want to view the result' || fail "no question after the run: $(tail -5 "$out")"
  question=$(grep '^window shown: MessageDialog ' "$out" | tail -1 | cut -d' ' -f4-)
  [[ $(xdotool getactivewindow getwindowname) == "$question" ]] || fail "the question was answered by keys typed during the run"
  click No
  report frmDWProjects "$(shows txtName "$project")" || fail "the list is not on the calculated project: $(tail -3 "$out")"
  mv "$engine_dir/Tesvorik.real" "$engine_dir/Tesvorik"
  # A half-life the engine refuses: the calculation fails with its reason.
  guid='{6A0E2F4C-1B7D-4E59-9C31-2D8F0A4B7E11}'
  dt50=$(sqlite3 "$VORN_STORE" "SELECT Value FROM SubstanceAttributes WHERE Name = 'DT50WatRef' AND SubstanceGUID = '$guid'")
  sqlite3 "$VORN_STORE" "UPDATE SubstanceAttributes SET Value = '5000' WHERE Name = 'DT50WatRef' AND SubstanceGUID = '$guid'"
  click btnCreateCalc
  report MessageDialog 'Calculation failed' || fail "no failure after a refused substance: $(tail -5 "$out")"
  grep -q 'is not a valid value' <<<"${text[*]}" || fail "the engine's message is not shown: $(tail -8 "$out")"
  click OK
  report frmDWProjects '^control: txtName ' || fail "the failure box did not close"
  sqlite3 "$VORN_STORE" "UPDATE SubstanceAttributes SET Value = '$dt50' WHERE Name = 'DT50WatRef' AND SubstanceGUID = '$guid'"
  # A delete the project database refuses keeps the project and its folder.
  db=$XDG_DATA_HOME/Vandrel/data/VANDREL.db
  if chattr +i "$db" 2>/dev/null; then
    immutable=$db
    navigator=(${box[DBNavigator1]})
    # Its last button (first, prior, next, last, delete).
    xdotool mousemove "$((navigator[0] + navigator[2] * 9 / 10))" "$((navigator[1] + navigator[3] / 2))" click 1
    report MessageDialog 'Are you sure you want to remove project' || fail "no delete question: $(tail -3 "$out")"
    click Yes
    report MessageDialog '' || fail "the refused delete was not reported"
    click OK
    report frmDWProjects "$(shows txtName "$project")" || fail "the project left the list"
    chattr -i "$db"
    immutable=
    [[ -d $XDG_DATA_HOME/Vandrel/projects/$project ]] || fail "the refused delete removed the project's folder"
  else
    echo "note: chattr is not allowed here; the refused delete is not tried"
  fi
fi
click BitBtn1
report frmMain || fail "the project list did not close"
if [[ $wm == openbox ]]; then
  # The window manager closes the main window (its close action, as the
  # close box asks for it).
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  xdotool key --clearmodifiers alt+F4
else
  click btnExit
fi
finish_program

# ---- What the run left behind.
data=$XDG_DATA_HOME/Vandrel
for file in CropPEC.inp CompoundProperties.inp CropArea.inp Summary.out; do
  [[ -s $data/projects/$project/$file ]] || fail "no $file in the project folder"
done
db=$data/data/VANDREL.db
id=$(sqlite3 "$db" "SELECT ID FROM Projects WHERE Name = '$project'")
[[ -n $id ]] || fail "the project is not stored"
factor=$(sqlite3 "$db" "SELECT Value FROM ProjectParameters WHERE ProjectID = $id AND Parameter = 'ADF'
                         ORDER BY AbstractionPoint LIMIT 1")
[[ $factor == 0.5 ]] || fail "the stored dilution factor is $factor"
shares=$(sqlite3 "$db" "SELECT count(*) FROM ProjectParameters WHERE ProjectID = $id AND Parameter = 'Share'
                         AND Value = 0.25")
[[ $shares == 1 ]] || fail "$shares stored market shares of 0.25"

# ---- A second run: the project in "View Projects" with its saved values.
start_program
report frmMain || fail "no main window on the second run"
click btnProjects
report frmDWProjects "$(shows txtName "$project")" || fail "no project list on the project"
drawn "$work/list.png" "${place[txtName]}" || fail "the project's name is not drawn in the panel"
click btnRefinements
report frmRefinements || fail "no refinements window"
click 'pagPages tab 1'
report frmRefinements "$(cell_shows grdADF 1 1 0.50)" || fail "the saved factor is not shown"
drawn "$work/factors.png" "${place[grdADF 1 1]}" right || fail "the saved factor is not drawn"
click 'pagPages tab 2'
report frmRefinements "$(cell_shows fraRCA1.grdAbsPoints1 3 1 0.25)" || fail "the saved share is not shown"
drawn "$work/shares.png" "${place[fraRCA1.grdAbsPoints1 3 1]}" right || fail "the saved share is not drawn"
click btnCancel
report frmDWProjects '^control: txtName ' || fail "the refinements window did not close"
click BitBtn1
report frmMain || fail "the project list did not close"
click btnExit
finish_program
echo "passed"
