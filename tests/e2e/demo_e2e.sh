#!/usr/bin/env bash
# The demo program on a real X server, driven like a user: clicks at pixel positions computed
# from the demo's templates, the dialog keys, and checks of windows by title, of screenshot
# colours and of what xdg-open was asked to open.
#   demo_e2e.sh PROGRAM WORK_DIR
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"

program=$(realpath "$1")
E2E_WORK=$2
e2e_require_tools
rm -rf "$E2E_WORK"
mkdir -p "$E2E_WORK"

# --- Without a display the program says so and fails, instead of crashing. ---------------------
status=0
env -u DISPLAY "$program" >"$E2E_WORK/nodisplay.out" 2>"$E2E_WORK/nodisplay.err" || status=$?
[[ $status -eq 1 ]] || fail "without a display the exit status is $status, not 1"
grep -q "DISPLAY" "$E2E_WORK/nodisplay.err" || fail "without a display the message is: $(cat "$E2E_WORK/nodisplay.err")"

e2e_start_xvfb "$E2E_WORK"
e2e_stub_xdg_open "$E2E_WORK"
address="1:https://www.example.com/odds-demo"
help_document="1:$program.html"

# A card back is dark blue; a card's face is mostly white, with black or red symbols.
demo="Odds demo"
slot_shows_back() { local r g b; read -r r g b < <(mean_colour "$demo" 6 6 19 23); ((b > r + 40 && r < 120)); }
slot_shows_face() { local r g b; read -r r g b < <(mean_colour "$demo" 6 6 19 23); ((r > 120 && b < r + 20)); }

# --- The demo window opens at its template's pixel size. -----------------------------------------
start_ns=$(date +%s%N)
e2e_start_program "$E2E_WORK" "$program"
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
[[ $(sort -u "$E2E_OPENED_LOG") == "$address" ]] || fail "xdg-open was asked for: $(cat "$E2E_OPENED_LOG")"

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
click_control "$demo" 200 18 55 12  # "Home site" of the disabled owner: dropped
xdotool key Escape
wait_until 5 no_window "About demo" || fail "Esc did not close the About window"
opened_count_is 3 || fail "a click on the disabled owner was not dropped"
# Alt+F4 is the close request: a dialog's Cancel.
click_control "$demo" 200 32 55 12
wait_until 5 has_window "About demo" || fail "About did not open its window a second time"
xdotool key alt+F4
wait_until 5 no_window "About demo" || fail "Alt+F4 did not close the About window"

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
import -window root "$E2E_WORK/shot.png"
click_control "$allin" 62 44 50 12
wait_until 5 no_window "$allin" || fail "close did not close the All-In window"

# --- F1 asks the help engine for the help document. ----------------------------------------------
xdotool key F1
wait_until 5 opened_count_is 6 || fail "F1 did not ask for help"
[[ $(last_opened) == "$help_document" ]] || fail "F1 opened $(last_opened)"

# --- Esc in the main window ends the program cleanly. --------------------------------------------
xdotool key Escape
e2e_expect_clean_exit "$E2E_WORK"
echo "PASS"
