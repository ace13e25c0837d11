# The real program's windows for the end-to-end scripts: each window's title as its template has
# it (leading blanks and spelling kept, as an extended regular expression), its template font's
# base units, and the controls the scripts press, in dialog units "x y cx cy" from the templates.
# Sourced after e2e_lib.sh.

# The common start of a scenario called as SCRIPT PROGRAM WORK_DIR: sets PROGRAM and E2E_WORK
# (emptied), skips without the tools, starts an X server and puts the recording xdg-open in place.
program_e2e_setup() {
  PROGRAM=$(realpath "$1")
  E2E_WORK=$2
  e2e_require_tools
  rm -rf "$E2E_WORK"
  mkdir -p "$E2E_WORK"
  e2e_start_xvfb "$E2E_WORK"
  e2e_stub_xdg_open "$E2E_WORK"
}

declare -A WINDOW_TITLE=(
  [start]='^ {4}Tarnwick$'
  [personal]='^ {44}Brimwald$'
  [expert]='^ {107}Brimwald$'
  [allin]='^ {57}All-In Area$'
  [players_cards]='^ {51}Players Cards$'
  [casino]='^ {53}Statistics Casino$'
  [players]='^ {27}Statistcs Players$'
  [about]='^ {4}About Tarnwick$'
)

# 8-point "MS Sans Serif" (6 x 13) everywhere but in the Players window's 9-point Arial (7 x 15).
declare -A WINDOW_UNITS=([players]='7 15')

declare -A CONTROL=(
  [start.home]='307 2 55 10'
  [start.personal]='307 12 55 10'
  [start.expert]='307 23 55 10'
  [start.allin]='307 34 55 10'
  [start.statistics]='307 45 55 10'
  [start.about]='307 56 55 10'
  [start.close]='307 67 55 10'
  [expert.allin]='455 11 48 10'
  [expert.statistics]='455 22 48 10'
  [expert.personal]='455 33 48 10'
  [expert.about]='455 44 48 10'
  [expert.home]='455 55 48 10'
  [expert.insert_cards]='75 19 13 119'
  [allin.close]='326 23 62 10'
  [allin.home]='326 34 62 11'
  [players_cards.close]='267 24 50 10'
  [casino.players]='339 1 50 11'
  [players.casino]='135 2 37 10'
  [about.close]='381 269 43 11'
  [about.text]='20 20 60 10'  # a stretch of the About box's own ground, no control
  [personal.new]='212 2 38 10'
  [personal.expert]='212 13 38 10'
  [personal.statistics]='212 24 38 10'
  [personal.about]='212 35 38 10'
  [personal.home]='212 46 38 10'
  [personal.win]='105 2 63 16'
  [personal.now]='105 17 63 16'
  [personal.combination]='65 56 182 23'
  [personal.M1]='61 84 19 23'
  [personal.M2]='83 84 19 23'
  [personal.T1]='130 83 19 23'
  [personal.T2]='154 83 19 23'
  [personal.T3]='177 83 19 23'
  [personal.T4]='201 83 19 23'
  [personal.T5]='224 83 19 23'
)

# Sets the dialog-unit scale to window $1's template font.
use_units_of() {
  read -r DU_BASE_X DU_BASE_Y <<<"${WINDOW_UNITS[$1]:-6 13}"
}

window_up() { has_window "${WINDOW_TITLE[$1]}"; }
window_gone() { no_window "${WINDOW_TITLE[$1]}"; }
# Seconds between two looks at a state that must hold: long enough for a program that undoes it
# (takes the keyboard back, maps a window again, takes its size back) to have done so.
SETTLE=0.2
# Holds in four looks SETTLE apart: a program that undoes it a moment later fails.
stays() {
  local i
  for ((i = 0; i < 4; i++)); do
    ((i == 0)) || e2e_sleep "$SETTLE"
    "$@" || return 1
  done
}
expect_window() { wait_until "$E2E_PATIENCE" window_up "$1" || fail "$2: no window '$1'"; }
expect_no_window() { wait_until "$E2E_PATIENCE" window_gone "$1" || fail "$2: window '$1' is still there"; }
has_focus() {
  local focus
  focus=$(xdotool getwindowfocus 2>/dev/null) && find_window "${WINDOW_TITLE[$1]}" && [[ $focus == "$FOUND_WINDOW" ]]
}
# Sets X, Y, WIDTH and HEIGHT to the client area of X window $1 on the screen; false unless it is
# viewable. One xwininfo, which gives the client area's place under a window manager's frame too,
# read line by line here: the checks ask this many times a second.
client_area_of() {
  local info line state=
  X= Y= WIDTH= HEIGHT=
  info=$(xwininfo -id "$1" 2>/dev/null) || return 1
  while read -r line; do
    case $line in
      "Absolute upper-left X: "*) X=${line##* } ;;
      "Absolute upper-left Y: "*) Y=${line##* } ;;
      "Width: "*) WIDTH=${line##* } ;;
      "Height: "*) HEIGHT=${line##* } ;;
      "Map State: "*) state=${line##* } ;;
    esac
  done <<<"$info"
  [[ $state == IsViewable ]]
}
# The frame extents the window manager tells of X window $1 in EXTENTS, empty where it tells none;
# told_extents prints them.
extents_of() {
  EXTENTS=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null) || true
  [[ $EXTENTS == *"= "* ]] && EXTENTS=${EXTENTS##*= } || EXTENTS=
}
told_extents() {
  extents_of "$1"
  echo "$EXTENTS"
}
# X windows found at rest once.
declare -A RESTED=()
# Window $1 (a name) is on the screen and its client area and the frame extents told of it stand
# still between two looks, which set X, Y, WIDTH and HEIGHT: a window manager may still be
# framing or placing a window that has just appeared, and the program centres it once more where
# one put it by its corner; a click aimed at it on the way misses. A window not yet found at rest
# is given longer: the program measures a frame nobody tells of a moment after the first paint,
# and a frame told late (compiz's, drawn by another client) moves the window when it comes.
at_rest_on_screen() {
  local window before hold=0.05
  find_window "${WINDOW_TITLE[$1]}" && client_area_of "$FOUND_WINDOW" || return 1
  window=$FOUND_WINDOW
  if [[ -z ${RESTED[$window]:-} ]]; then
    e2e_measure_slowdown
    hold=$((6 * E2E_FACTOR / 10)).$((6 * E2E_FACTOR % 10))
  fi
  extents_of "$window"
  before="$X $Y $WIDTH $HEIGHT $EXTENTS"
  e2e_sleep "$hold"
  client_area_of "$window" && extents_of "$window" && [[ "$X $Y $WIDTH $HEIGHT $EXTENTS" == "$before" ]] ||
    return 1
  RESTED[$window]=1
}
# What X says of window $1 (a name), on the screen or not: for a failure's message.
describe_window() {
  local window
  window=$(x_search --name "${WINDOW_TITLE[$1]}" | head -n1) || true
  [[ -n $window ]] || { echo "no X window titled like '$1'"; return; }
  echo "X window $window: $(xwininfo -id "$window" 2>&1 | awk '/Absolute upper-left X/ {x = $4}
    /Absolute upper-left Y/ {y = $4} /Map State/ {m = $3} END {print m, "at", x "," y}');" \
    "$(xprop -id "$window" WM_STATE _NET_WM_STATE 2>&1 | tr '\n' ' ')"
}
# Processor time the program has used, in clock ticks (user and system, /proc/PID/stat's 14th and
# 15th fields, counted after the parenthesised command name).
program_cpu_ticks() {
  local fields
  read -ra fields <<<"$(sed 's/.*) //' "/proc/$E2E_PROGRAM_PID/stat")"
  echo $((fields[11] + fields[12]))
}

# On a failure: whether the program runs, each of its windows X knows, and a screenshot.
e2e_failure_notes() {
  local name window
  local status=0
  if [[ -n ${E2E_PROGRAM_PID:-} ]] && ! kill -0 "$E2E_PROGRAM_PID" 2>/dev/null; then
    wait "$E2E_PROGRAM_PID" 2>/dev/null || status=$?
    echo "the program has ended with status $status: $(head -c 2000 "$E2E_WORK/program.err")"
  fi
  for name in "${!WINDOW_TITLE[@]}"; do
    window=$(x_search --name "${WINDOW_TITLE[$name]}" | head -n1) || true
    [[ -z $window ]] || echo "$name: $(describe_window "$name")"
  done
  if [[ -s $E2E_WORK/window.log ]]; then
    echo "the program's window log, last lines:"
    tail -n 30 "$E2E_WORK/window.log"
  fi
  if [[ -n ${WM_NAME:-} && -s $E2E_WORK/wm-$WM_NAME.log ]]; then
    echo "$WM_NAME's output, last lines:"
    tail -n 15 "$E2E_WORK/wm-$WM_NAME.log"
  fi
  import -window root "$E2E_WORK/failure.png" 2>/dev/null && echo "screenshot: $E2E_WORK/failure.png"
}
expect_at_rest() {
  wait_until "$E2E_PATIENCE" at_rest_on_screen "$1" ||
    fail "$2: window '$1' is not at rest on the screen ($(describe_window "$1"))"
}
# Clicks the client area of window $1 at x, y pixels from its top-left corner (from its
# bottom-right corner where negative).
click_at() {
  local x=$2 y=$3
  expect_at_rest "$1" "a click at $x,$y"
  ((x >= 0)) || x=$((WIDTH + x))
  ((y >= 0)) || y=$((HEIGHT + y))
  xdotool mousemove "$((X + x))" "$((Y + y))" click 1
}

# About opened from the start window, with the keyboard.
open_about() {
  press start about
  expect_window about "$1: About"
  wait_until "$E2E_PATIENCE" has_focus about || fail "$1: About did not get the keyboard focus"
}

# Presses key $2 once window $1 has the keyboard focus, which the program gives each window it
# shows (no window manager does it here).
key_in() {
  wait_until "$E2E_PATIENCE" has_focus "$1" || fail "window '$1' did not get the keyboard focus for $2"
  xdotool key "$2"
}

# The rectangle "x y cx cy" of control $2 in window $1, or of a card button: $2 = "card.R.S",
# R one of 2..10 J Q K A, S one of s d c h. The rows run spades, diamonds, clubs, hearts and
# each row from "2" to "A". control_rect_set puts it in CONTROL_RECT.
control_rect_set() {
  local window=$1 control=$2
  if [[ $control == card.* ]]; then
    local rank suit column row
    IFS=. read -r _ rank suit <<<"$control"
    case $rank in J) column=10 ;; Q) column=11 ;; K) column=12 ;; A) column=13 ;; *) column=$((rank - 1)) ;; esac
    row=${suit/s/0}; row=${row/d/1}; row=${row/c/2}; row=${row/h/3}
    CONTROL_RECT="$((41 + 15 * column)) $((112 + 16 * row)) 14 14"
    return
  fi
  CONTROL_RECT=${CONTROL[$window.$control]:-}
  [[ -n $CONTROL_RECT ]] || fail "no control '$control' in window '$window'"
}
control_rect() {
  control_rect_set "$@"
  echo "$CONTROL_RECT"
}

# Clicks control $2 of window $1.
press() {
  local x y cx cy
  control_rect_set "$1" "$2"
  read -r x y cx cy <<<"$CONTROL_RECT"
  expect_at_rest "$1" "a click on $2"
  use_units_of "$1"
  click_middle_of "$x" "$y" "$cx" "$cy"
}

# Starts another client that destroys the next $2 (one when not given) windows titled like
# window $1 the moment each is mapped, before the program can have painted it, or $3 milliseconds
# later; returns once that client watches the screen. The client is the test program
# E2E_DESTROY_AT_MAP.
E2E_DESTROYER_PID=
destroy_at_map() {
  [[ -x ${E2E_DESTROY_AT_MAP:-} ]] || fail "E2E_DESTROY_AT_MAP names no program"
  "$E2E_DESTROY_AT_MAP" "${WINDOW_TITLE[$1]}" "${2:-1}" "${3:-0}" >"$E2E_WORK/destroyer.out" &
  E2E_DESTROYER_PID=$!
  wait_until "$E2E_PATIENCE" grep -q ready "$E2E_WORK/destroyer.out" || fail "the destroying client did not start"
}
destroyer_done() { ! kill -0 "$E2E_DESTROYER_PID" 2>/dev/null; }
expect_destroyed() { wait_until "$E2E_PATIENCE" destroyer_done || fail "$1: no window was destroyed at its map"; }

# Keeps a screenshot as $E2E_WORK/$1.png.
shoot() { import -window root "$E2E_WORK/$1.png"; }

# Pixel classes, as awk conditions on the channels r, g, b from 0 to 1: text and black symbols
# (near black), a card's face (white), red symbols, the blue of the card back, and the pale
# yellow ground of the court cards' pictures.
PIXEL_CLASS_NAMES=(dark white red blue yellow)
PIXEL_CLASS_TESTS=('(r+g+b)/3<0.25' 'r>0.94&&g>0.94&&b>0.94' 'r>0.6&&g<0.3&&b<0.3' 'b>0.5&&r<0.4'
  'r>0.9&&g>0.8&&b>0.4&&b<0.75')

# Takes a screenshot and counts the pixels of each class in the controls $3... of window $1,
# each shrunk by $2 pixels on every side (2 leaves out a button's frame): PIXELS[control.class]
# holds the counts. ImageMagick lists the pixels of the crops, awk sorts them into the classes.
declare -A PIXELS=()
measure() {
  local window=$1 inset=$2 control name x y cx cy X Y i=0 k classify=''
  shift 2
  use_units_of "$window"
  client_origin "${WINDOW_TITLE[$window]}"
  local -a crops=() counts=()
  for control in "$@"; do
    read -r x y cx cy <<<"$(control_rect "$window" "$control")"
    crops+=('(' -clone 0 -crop "$(($(dux "$cx") - 2 * inset))x$(($(duy "$cy") - 2 * inset))+$((X + $(dux "$x") + inset))+$((Y + $(duy "$y") + inset))" +repage ')')
  done
  for k in "${!PIXEL_CLASS_TESTS[@]}"; do classify+="if (${PIXEL_CLASS_TESTS[k]}) n[crop, $k]++; "; done
  # Each crop starts with a "# ImageMagick pixel enumeration" line; a pixel reads "x,y: (r,g,b...".
  read -ra counts <<<"$(convert x:root "${crops[@]}" -delete 0 -depth 8 txt:- | awk -F'[(),]+' "
    /^#/ { crop++; next }
    { r = \$3 / 255; g = \$4 / 255; b = \$5 / 255; $classify }
    END { for (c = 1; c <= crop; c++) for (k = 0; k < ${#PIXEL_CLASS_TESTS[@]}; k++) printf \"%d \", n[c, k] }")"
  PIXELS=()
  for control in "$@"; do
    for name in "${PIXEL_CLASS_NAMES[@]}"; do PIXELS[$control.$name]=${counts[i++]:-}; done
  done
}
pixels_of() {
  local name out=()
  for name in "${PIXEL_CLASS_NAMES[@]}"; do out+=("$name ${PIXELS[$1.$name]}"); done
  local IFS=,
  echo "${out[*]}"
}

# Whether slot $1 of the Personal-mode window showed card $2 ("R.S" as for card buttons) or the
# card back ("back") when measured last: a face is white without the back's blue, its symbols
# red for diamonds and hearts and black otherwise, and only the jack, queen and king have a
# yellow picture.
slot_shows() {
  local dark=${PIXELS[$1.dark]} white=${PIXELS[$1.white]} red=${PIXELS[$1.red]}
  local blue=${PIXELS[$1.blue]} yellow=${PIXELS[$1.yellow]}
  if [[ $2 == back ]]; then
    ((blue > 400 && red == 0 && dark == 0 && yellow == 0))
    return
  fi
  ((blue == 0 && white > 300)) || return 1
  case ${2#*.} in
    d | h) ((red > 40 && dark == 0)) ;;
    *) ((dark > 40 && red == 0)) ;;
  esac || return 1
  case ${2%.*} in
    J | Q | K) ((yellow > 40)) ;;
    *) ((yellow == 0)) ;;
  esac
}

# Dark pixels inside the start window's Close button, its focused control: the dotted focus frame
# adds a few dozen to the caption's.
close_ink() {
  measure start 1 close
  echo "${PIXELS[close.dark]}"
}

# Whether control $1 showed text (more than a few dark pixels) when measured last.
shows_text() { ((PIXELS[$1.dark] > 5)); }

# Reads a table of rows "scenarios|managers|text" from standard input into the associative array
# named $1, keyed "scenario.manager": what a window manager cannot do, or what goes wrong under it.
# "%s" in the text names the window manager.
read_manager_table() {
  local -n table=$1
  local scenarios managers text scenario wm
  while IFS='|' read -r scenarios managers text; do
    for scenario in $scenarios; do
      for wm in $managers; do table[$scenario.$wm]=${text//%s/$wm}; done
    done
  done
}
