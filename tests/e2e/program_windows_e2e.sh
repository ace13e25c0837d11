#!/usr/bin/env bash
# Every window of the real program opened by a real click on its opener's button, found by its
# title at its template's pixel size, and closed by Esc, Enter or its own button; the "All-In"
# buttons drawn disabled while their area is open; each "Home site" click one request to open
# the home page, and F1 in each window one request for the help document. The path: start
# window -> Expert mode -> Personal mode -> Esc ends the program.
#   program_windows_e2e.sh PROGRAM WORK_DIR
set -euo pipefail
here=$(dirname "$0")
source "$here/e2e_lib.sh"
source "$here/program_lib.sh"
program_e2e_setup "$@"
# F1 opens the help document found next to the executable and named after it: a copy of the
# program gets one.
cp "$PROGRAM" "$E2E_WORK/holdem-odds"
PROGRAM=$E2E_WORK/holdem-odds
echo "<html><body>Help</body></html>" >"$PROGRAM.html"

# Window sizes in pixels: the templates' sizes in dialog units at 6 x 13 base units (7 x 15 for
# the Players window's Arial), rounded to the nearest pixel; the Statistics windows' sunken
# edge adds 2 pixels on every side.
declare -A SIZE=(
  [start]=545x302 [expert]=755x301 [personal]=377x284 [allin]=588x423 [players_cards]=486x380
  [casino]=588x362 [players]=310x388 [about]=648x466
)
window_size() {
  local WINDOW X Y WIDTH HEIGHT SCREEN
  eval "$(xdotool getwindowgeometry --shell "$(window_of "${WINDOW_TITLE[$1]}")")"
  echo "${WIDTH}x$HEIGHT"
}
# Clicks control $2 of window $1 and expects window $3 to appear at its size.
open_by() {
  press "$1" "$2"
  expect_window "$3" "$2 in $1"
  [[ $(window_size "$3") == "${SIZE[$3]}" ]] || fail "window $3 is $(window_size "$3"), not ${SIZE[$3]}"
}
# Closes window $1 by key $2 (Escape, Return) or by its control $2; window $3, its opener, stays.
close_by() {
  if [[ $2 == Escape || $2 == Return ]]; then key_in "$1" "$2"; else press "$1" "$2"; fi
  expect_no_window "$1" "$2 in $1"
  window_up "$3" || fail "$2 in $1 closed its opener $3 too"
}
# Each click on "Home site" asks once to open one absolute web address, the same every time.
home_site() {
  local before
  before=$(opened_count)
  press "$1" home
  wait_until "$E2E_PATIENCE" opened_count_is $((before + 1)) || fail "Home site in $1 made $(($(opened_count) - before)) requests"
  [[ $(grep -v '\.html$' "$E2E_OPENED_LOG" | sort -u | wc -l) -eq 1 && $(last_opened) =~ ^1:https?://[^[:space:]]+$ ]] ||
    fail "xdg-open was asked for: $(cat "$E2E_OPENED_LOG")"
}
# F1 in window $1 asks once for the help document and leaves the window up.
help_in() {
  local before
  before=$(opened_count)
  key_in "$1" F1
  wait_until "$E2E_PATIENCE" opened_count_is $((before + 1)) || fail "F1 in $1 made $(($(opened_count) - before)) requests"
  [[ $(last_opened) == "1:$PROGRAM.html" ]] || fail "F1 in $1 asked for $(last_opened)"
  window_up "$1" || fail "F1 closed $1"
}
# The "All-In" button of window $1 drawn enabled (black text) or disabled (grey text).
allin_button_is() {
  measure "$1" 2 allin
  if [[ $2 == enabled ]]; then shows_text allin; else ! shows_text allin; fi
}
expect_allin_button() { wait_until "$E2E_PATIENCE" allin_button_is "$1" "$2" || fail "$1's All-In button is not drawn $2"; }
# What the server shows of window $1 between its map and its first paint: its X background, which
# another client fills it with, read at dialog units $2,$3 as "R G B" (a point its paint gives
# another colour, so that a window with no background, which the fill leaves alone, shows that).
# The window shows it until something has it painted again.
x_background_of() {
  "$E2E_OUTSIDE_CLIENT" clear "$(window_of "${WINDOW_TITLE[$1]}")"
  mean_colour "${WINDOW_TITLE[$1]}" "$2" "$3" 1 1
}
# A window that is mostly picture has a green ground, not black: the pictures' table is green.
green_ground() {
  local r g b
  read -r r g b <<<"$2"
  ((g > r && g > b && r + g + b > 120)) || fail "$1's X background is $2, not the green of its picture"
}

e2e_start_program "$E2E_WORK" "$PROGRAM"
expect_window start "the program started"
[[ $(window_size start) == "${SIZE[start]}" ]] || fail "the start window is $(window_size start)"

# --- The start window's modal windows and its All-In area. ----------------------------------------
open_by start about about
help_in about
close_by about Escape start
open_by start statistics casino
close_by casino Escape start
help_in start
home_site start
expect_allin_button start enabled
open_by start allin allin
# The area opens over its opener's top-left corner and so over the start window's buttons: moved
# aside as a user would drag it.
xdotool windowmove --sync "$(window_of "${WINDOW_TITLE[allin]}")" 0 0
expect_allin_button start disabled
home_site allin
help_in allin
close_by allin close start
expect_allin_button start enabled

# --- Expert mode takes the start window's place. --------------------------------------------------
green_ground start "$(x_background_of start 320 15)"
open_by start expert expert
expect_no_window start "Expert mode"
open_by expert allin allin
expect_allin_button expert disabled
shoot expert_allin
close_by allin Escape expert
expect_allin_button expert enabled
open_by expert statistics casino
help_in casino
open_by casino players players
expect_no_window casino "Players in the Statistics Casino window"
help_in players
close_by players Escape expert
window_gone casino || fail "Esc in the Statistics Players window brought back the Casino window"
open_by expert insert_cards players_cards
close_by players_cards close expert
open_by expert about about
close_by about close expert
home_site expert
help_in expert

# --- "Personal " takes the Expert window's place. -------------------------------------------------
green_ground expert "$(x_background_of expert 470 36)"
open_by expert personal personal
expect_no_window expert "Personal"
home_site personal
help_in personal
# Enter presses the focused button: in the Statistics windows their only button, which switches.
open_by personal statistics casino
key_in casino Return
expect_window players "Enter in the Statistics Casino window"
close_by players Escape personal
open_by personal about about
close_by about Return personal
[[ $(grep -c '^1:http' "$E2E_OPENED_LOG") -eq 4 ]] || fail "four Home site clicks made these requests: $(cat "$E2E_OPENED_LOG")"

face=$(x_background_of personal 120 6)
[[ $face == "212 208 200" ]] || fail "the Personal window's X background is $face, not its face colour"
key_in personal Escape
e2e_expect_clean_exit "$E2E_WORK"
echo "PASS"
