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

# Waits for a top-level window with exactly this name; prints its id.
find_window() {
  local id
  for _ in $(seq 1 "$limit"); do
    id=$(xdotool search --name "^$1\$" 2>/dev/null | tail -1) || true
    if [[ -n $id ]]; then echo "$id"; return 0; fi
    sleep 1
  done
  return 1
}
pixel() { # screenshot x y -> "r,g,b"
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# ---- The program's window reports.
out=$work/vandrel.out
seen=0          # lines of $out taken so far
declare -A place text box
# Waits until a report of window $1 (its name) complete after the last one
# taken holds a line matching the extended regular expression $2 (any, when
# empty), and takes the latest such report: place[<control>] = "x y" (its
# middle), place[<grid> <col> <row>] and place[<pages> tab <index>]
# likewise, text[<control>] and text[<grid> <col> <row>] their texts.
report() {
  local name=$1 want=${2:-} found
  for _ in $(seq 1 $((limit * 4))); do
    found=$(awk -v from="$seen" -v head="window shown: $name " -v want="$want" '
      NR > from && index($0, head) == 1 { lines = ""; on = 1; ok = (want == "") }
      on { lines = lines $0 "\n"; if (want != "" && $0 ~ want) ok = 1
           if ($0 == "window end") { on = 0; if (ok) { last = lines; end = NR } } }
      END { if (end) printf "%s%d\n", last, end }' "$out")
    if [[ -n $found ]]; then
      place=() text=() box=()
      local kind name_ a b c d e rest
      while read -r kind name_ a b c d e rest; do
        case $kind in
          control:) place[$name_]="$((a + c / 2)) $((b + d / 2))"; box[$name_]="$a $b $c $d"; text[$name_]="$rest" ;;
          cell:) place["$name_ $a $b"]="$c $d"; text["$name_ $a $b"]=$(echo "$e $rest" | sed 's/ *$//') ;;
          tab:) place["$name_ tab $a"]="$b $c" ;;
        esac
      done <<<"$found"
      seen=$(tail -1 <<<"$found")
      return 0
    fi
    kill -0 "$vandrel_pid" 2>/dev/null || break
    sleep 0.25
  done
  return 1
}
# The line patterns of a control's and of a cell's text.
shows() { echo "^control: $1 .* $2\$"; }
cell_shows() { echo "^cell: $1 $2 $3 [-0-9]+ [-0-9]+ $4\$"; }
click() { # <control, cell or tab> as report() keeps it
  [[ -n ${place[$1]:-} ]] || fail "nothing reported at \"$1\""
  local xy=(${place[$1]})
  xdotool mousemove "${xy[0]}" "${xy[1]}" click 1
}
type_text() { xdotool type --delay 40 "$1"; }
# Types into a cell of an always-shown-editor grid in place of its text
# (without the literals of an edit mask).
type_into() { # <grid> <col> <row> <text> [x offset of the click]
  [[ -n ${place["$1 $2 $3"]:-} ]] || fail "nothing reported at \"$1 $2 $3\""
  local xy=(${place["$1 $2 $3"]})
  xdotool mousemove "$((xy[0] + ${5:-0}))" "${xy[1]}" click 1
  local old=${text["$1 $2 $3"]:-}
  for ((i = 0; i < ${#old}; ++i)); do key BackSpace; done
  [[ -z $4 ]] || type_text "$4"
  key Return
}
key() { xdotool key "$@"; }
expect_text() { # <what> <text>
  [[ ${text[$1]:-} == "$2" ]] || fail "\"$1\" shows \"${text[$1]:-}\", not \"$2\""
}
# Whether something dark is drawn on the line of a place: from 95 pixels left
# of it to 5 right (a left-aligned cell text starts near the cell's left),
# or with "right" from it to 60 pixels right (a right-aligned text in a cell
# of 125 or 150 pixels).
ink_at() { # <screenshot> <x y> [right]
  local xy=($2) box="100x7+$((${xy[0]} - 95))+$((${xy[1]} - 3))"
  [[ ${3:-} != right ]] || box="60x7+${xy[0]}+$((${xy[1]} - 3))"
  [[ $(convert "$1" -crop "$box" -colorspace gray -format '%[fx:int(255*minima)]' info:) -lt 100 ]]
}
# Takes screenshots into <file> until something is drawn at the place, as
# ink_at sees it (the window may paint a moment after its report).
drawn() { # <file> <x y> [right]
  for _ in $(seq 1 "$limit"); do
    import -window root "$1"
    ink_at "$@" && return 0
    sleep 0.5
  done
  return 1
}
finish_program() {
  for _ in $(seq 1 "$limit"); do kill -0 "$vandrel_pid" 2>/dev/null || break; sleep 1; done
  local status=0
  wait "$vandrel_pid" || status=$?
  vandrel_pid=
  [[ $status == 0 ]] || fail "Vandrel ended with $status: $(program_report "$out")"
}
start_program() {
  seen=0
  VANDREL_REPORT_WINDOWS=1 "$prefix/bin/Vandrel" >"$out" 2>&1 &
  vandrel_pid=$!
}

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
# The header and every point row shown: a name and a value, drawn.
points=0
for row in $(seq 0 11); do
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
