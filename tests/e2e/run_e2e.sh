#!/usr/bin/env bash
# The demo program on a real X server (Xvfb), driven like a user with xdotool: clicks at pixel
# positions computed from the demo's templates, the dialog keys, and checks of windows by title,
# of screenshot pixels and of what a stub xdg-open was asked to open.
#   run_e2e.sh PROGRAM WORK_DIR
# Exits 77 (skipped) when Xvfb, xdotool or ImageMagick are missing.
set -euo pipefail

program=$1
work=$2
for tool in Xvfb xdotool import convert; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done
rm -rf "$work"
mkdir -p "$work/bin"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# --- Without a display the program says so and fails, instead of crashing. ---------------------
status=0
env -u DISPLAY "$program" >"$work/nodisplay.out" 2>"$work/nodisplay.err" || status=$?
[[ $status -eq 1 ]] || fail "without a display the exit status is $status, not 1"
grep -q "DISPLAY" "$work/nodisplay.err" || fail "without a display the message is: $(cat "$work/nodisplay.err")"

# --- An X server of our own; -displayfd tells its number once it accepts clients. --------------
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
program_pid=
cleanup() {
  [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

# Polls until the command succeeds; fails the test after $1 seconds.
wait_until() {
  local limit=$1
  shift
  local deadline=$((SECONDS + limit))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

wait_until 10 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"

# A stub xdg-open first on PATH records each request: the number of arguments, then the first.
cat >"$work/bin/xdg-open" <<STUB
#!/bin/sh
printf '%s:%s\n' "\$#" "\$1" >>"$work/opened.log"
STUB
chmod +x "$work/bin/xdg-open"
touch "$work/opened.log"

address="1:https://www.example.com/odds-demo"
help_document="1:$(dirname "$program")/$(basename "$program").html"

# --- Helpers --------------------------------------------------------------------------------------
window_of() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }
has_window() { [[ -n $(window_of "$1") ]]; }
no_window() { [[ -z $(window_of "$1") ]]; }

# Dialog units of the templates' 8-point "MS Sans Serif" (6 x 13 pixels per 4 x 8 units) to
# pixels, rounded to the nearest pixel.
dux() { echo $((($1 * 6 + 2) / 4)); }
duy() { echo $((($1 * 13 + 4) / 8)); }

# Clicks the middle of the control at x, y, cx, cy (dialog units) in the window titled $1.
click_control() {
  local wid X Y WIDTH HEIGHT SCREEN
  wid=$(window_of "$1")
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  local px=$((X + $(dux "$2") + $(dux "$4") / 2))
  local py=$((Y + $(duy "$3") + $(duy "$5") / 2))
  xdotool mousemove "$px" "$py" click 1
}

opened_count() { wc -l <"$work/opened.log"; }
opened_count_is() { [[ $(opened_count) -eq $1 ]]; }

# The mean colour of a control's rectangle on the screen, as "r g b" (0..255).
mean_colour() {
  local wid X Y WIDTH HEIGHT SCREEN
  wid=$(window_of "$1")
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "$(dux "$4")x$(duy "$5")+$((X + $(dux "$2")))+$((Y + $(duy "$3")))" \
    -resize '1x1!' -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:
}
# A card back is dark blue; a card's face is mostly white, with black or red symbols.
slot_shows_back() { local r g b; read -r r g b < <(mean_colour "$demo" 6 6 19 23); ((b > r + 40 && r < 120)); }
slot_shows_face() { local r g b; read -r r g b < <(mean_colour "$demo" 6 6 19 23); ((r > 120 && b < r + 20)); }

# --- The demo window opens at its template's pixel size. -----------------------------------------
demo="Odds demo"
start_ns=$(date +%s%N)
PATH="$work/bin:$PATH" "$program" >"$work/program.out" 2>"$work/program.err" &
program_pid=$!
wait_until 10 has_window "$demo" || fail "the demo window did not open"
echo "start to window: $((($(date +%s%N) - start_ns) / 1000000)) ms"
eval "$(xdotool getwindowgeometry --shell "$(window_of "$demo")")"
[[ $WIDTH -eq $(dux 260) && $HEIGHT -eq $(duy 150) ]] || fail "the window is ${WIDTH}x$HEIGHT, not $(dux 260)x$(duy 150)"

# --- Keys reach the modal window without a click: Tab from "Close" to "Home site", then Enter. ----
xdotool key Tab Return
wait_until 5 opened_count_is 1 || fail "Tab and Enter did not press Home site"

# --- Every click on "Home site" asks once for the address, as one argument. ----------------------
click_control "$demo" 200 18 55 12
click_control "$demo" 200 18 55 12
wait_until 5 opened_count_is 3 || fail "two clicks on Home site made $(($(opened_count) - 1)) requests"
[[ $(sort -u "$work/opened.log") == "$address" ]] || fail "xdg-open was asked for: $(cat "$work/opened.log")"

# --- The owner-drawn slot shows the card back, then after a click the card's picture. ------------
slot_shows_back || fail "the slot does not show the card back (mean colour $(mean_colour "$demo" 6 6 19 23))"
click_control "$demo" 6 6 19 23
wait_until 5 slot_shows_face || fail "the slot does not show a card after a click"

# --- An automatic radio button: the demo puts the number of players in its caption. -------------
click_control "$demo" 56 46 30 10
wait_until 5 has_window "3 players" || fail "a click on radio 3 did not choose 3 players"

# --- A modal tool window: the owner takes no input meanwhile; Esc closes it. ---------------------
click_control "$demo" 200 32 55 12
wait_until 5 has_window "About demo" || fail "About did not open its window"
click_control "$demo" 200 18 55 12  # Home site of the disabled owner: dropped
xdotool key Escape
wait_until 5 no_window "About demo" || fail "Esc did not close the About window"
opened_count_is 3 || fail "a click on the disabled owner was not dropped"

# --- A modeless topmost window beside the main window: both take clicks. -------------------------
allin="All-In demo"
click_control "$demo" 200 46 55 12
wait_until 5 has_window "$allin" || fail "All-In did not open its window"
click_control "$allin" 62 28 50 12
wait_until 5 opened_count_is 4 || fail "Home site in the All-In window did not open the address"
click_control "$demo" 200 18 55 12
wait_until 5 opened_count_is 5 || fail "the main window is not usable beside the All-In window"
if command -v xprop >/dev/null 2>&1; then
  main_id=$(printf '0x%x' "$(window_of "$demo")")
  xprop -id "$(window_of "$allin")" WM_TRANSIENT_FOR | grep -qi "$main_id" || fail "All-In is not transient for the main window"
  xprop -id "$(window_of "$allin")" _NET_WM_STATE | grep -q "_NET_WM_STATE_ABOVE" || fail "All-In is not topmost"
fi
import -window root "$work/shot.png"
click_control "$allin" 62 44 50 12
wait_until 5 no_window "$allin" || fail "close did not close the All-In window"

# --- F1 asks the help engine for the help document. ----------------------------------------------
xdotool key F1
wait_until 5 opened_count_is 6 || fail "F1 did not ask for help"
[[ $(tail -n1 "$work/opened.log") == "$help_document" ]] || fail "F1 opened $(tail -n1 "$work/opened.log")"

# --- Esc in the main window ends the program cleanly. --------------------------------------------
xdotool key Escape
program_exited() { ! kill -0 "$program_pid" 2>/dev/null; }
wait_until 10 program_exited || fail "Esc did not end the program"
status=0
wait "$program_pid" || status=$?
program_pid=
[[ $status -eq 0 ]] || fail "the program ended with status $status: $(cat "$work/program.err")"
[[ ! -s "$work/program.err" ]] || fail "the program wrote to standard error: $(cat "$work/program.err")"
echo "PASS"
