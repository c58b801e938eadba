# Sourced by the tests that drive the installed program through an X server
# (after InstalledSession.sh): the program is started with
# VANDREL_REPORT_WINDOWS set, and the helpers here find their way by its
# reports of what its active window shows, each step waiting, bounded, for
# the report it needs. Needs work, limit, fail and prefix; keeps out (the
# program's output), seen and vandrel_pid.
out=$work/vandrel.out
seen=0
vandrel_pid=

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
          cell:)
            # Its text without the trailing blanks; no program started per
            # cell: a report of a grid holds hundreds.
            local shown="$e $rest"
            place["$name_ $a $b"]="$c $d"
            text["$name_ $a $b"]=${shown%"${shown##*[! ]}"}
            ;;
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
# The output of an earlier start is emptied before the new one starts: the
# new process opens its output only once it runs, and a report read before
# then would be the earlier program's (the next step would act on a window
# that is gone, or end a program still starting).
start_program() {
  : >"$out"
  seen=0
  VANDREL_REPORT_WINDOWS=1 lives_with_test "$prefix/bin/Vandrel" >>"$out" 2>&1 &
  vandrel_pid=$!
}

