#!/usr/bin/env bash
# The real program on two monitors of one X screen, a 1024 x 768 one on the left and a
# 1280 x 1024 one on the right, under the window manager named (as wm_lib.sh knows it) or under
# none ("none"): the start window moved onto the right monitor, About, the Statistics window and
# the All-In area open whole on that monitor, About centred over the start window; a root work area
# too small for a window (10 x 10, on the monitor or below the screen) gives way to the monitor.
# With the two monitors stacked and the start window wholly on the lower one, Statistics (whose
# template place is above its opener) and the All-In area open on the lower one. A monitor the
# program's window is on removed while it runs (xrandr --delmonitor): About, Statistics, the All-In
# area, and Players Cards over Expert open on the one left. Expert opens on the monitor of the
# start window it replaces. The program ends with status 0 and silently.
#   program_monitors_e2e.sh PROGRAM WORK_DIR WINDOW_MANAGER
set -euo pipefail
here=$(dirname "$0")
source "$here/e2e_lib.sh"
source "$here/program_lib.sh"
e2e_require_tools xrandr xwininfo xprop
E2E_SCREEN=2304x1024
program_e2e_setup "$1" "$2"
WM=$3
source "$here/wm_lib.sh"
xrandr --setmonitor L 1024/270x768/203+0+0 screen >/dev/null
xrandr --setmonitor R 1280/338x1024/270+1024+0 none >/dev/null
RIGHT_MONITOR='1024 0 1280 1024'
wm_start_or_skip "$WM"

LEFT_MONITOR='0 0 1024 768'

# Whether the frame of window $1 (a name from WINDOW_TITLE) lies whole on the monitor $2,
# "x y width height", to 2 pixels, as a centre is checked: the frame the program estimates before
# the window manager has made it may be a pixel off.
on_monitor() {
  local x y w h left top width height
  read -r x y w h <<<"$(frame_rect "${WINDOW_TITLE[$1]}")"
  read -r left top width height <<<"$2"
  ((x >= left - 2 && y >= top - 2 && x + w <= left + width + 2 && y + h <= top + height + 2))
}
expect_on_monitor() {
  wait_until "$E2E_PATIENCE" on_monitor "$1" "$2" ||
    fail "$3: the frame of '$1' at $(frame_rect "${WINDOW_TITLE[$1]}") is not whole on the monitor at $2"
}
expect_on_right_monitor() { expect_on_monitor "$1" "$RIGHT_MONITOR" "$2"; }

# Opens window $3 by control $2 of window $1, expects it whole on monitor $4 ("x y width height"),
# and closes it with Esc.
open_on_monitor() {
  press "$1" "$2"
  expect_window "$3" "$5"
  expect_on_monitor "$3" "$4" "$5"
  key_in "$3" Escape
  expect_no_window "$3" "Esc in '$3'"
}

# Moves the frame of window $1 so that its client area's corner is at $2, $3.
move_window() {
  xdotool windowmove "$(window_of "${WINDOW_TITLE[$1]}")" "$2" "$3"
}
# The start window moved onto the right monitor just added, as often as it takes: a window manager
# that has not yet learnt of the monitor (openbox did not, once, on a loaded machine) pulls a window
# on it back onto one it knows, and a window opened then would go the same way.
start_onto_right_monitor() {
  on_monitor start "$RIGHT_MONITOR" || {
    move_window start 1400 200
    false
  }
}
expect_start_onto_right_monitor() {
  wait_until "$E2E_PATIENCE" start_onto_right_monitor ||
    fail "$1: the frame of the start window at $(frame_rect "${WINDOW_TITLE[start]}") is not whole on the monitor at $RIGHT_MONITOR"
}

e2e_start_program "$E2E_WORK" "$PROGRAM"
expect_window start "the program started"
# The user moves the start window onto the right monitor.
xdotool windowmove "$(window_of "${WINDOW_TITLE[start]}")" 1400 200
expect_on_right_monitor start "the start window moved"

press start about
expect_window about "About on the right monitor"
expect_on_right_monitor about "About opened"
expect_centred about "$(frame_rect "${WINDOW_TITLE[start]}")" "the start window's frame"
key_in about Escape
expect_no_window about "Esc in About"

press start statistics
expect_window casino "Statistics on the right monitor"
expect_on_right_monitor casino "Statistics opened"
key_in casino Escape
expect_no_window casino "Esc in Statistics"

press start allin
expect_window allin "the All-In area on the right monitor"
expect_on_right_monitor allin "the All-In area opened"
key_in allin Escape
expect_no_window allin "Esc in the All-In area"

# Another client tells a work area that cannot hold the window: on the right monitor, and below
# the screen.
for workarea in 1500,500,10,10 1500,1100,10,10; do
  xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "$workarea"
  open_on_monitor start about about "$RIGHT_MONITOR" "About with a work area of $workarea"
done
xprop -root -remove _NET_WORKAREA

# The same screen as two monitors one above the other, the start window wholly on the lower one:
# Statistics' template place is above the start window, on the upper monitor.
xrandr --delmonitor L >/dev/null
xrandr --delmonitor R >/dev/null
xrandr --setmonitor U 2304/610x512/135+0+0 screen >/dev/null
xrandr --setmonitor D 2304/610x512/135+0+512 none >/dev/null
LOWER_MONITOR='0 512 2304 512'
move_window start 300 620
expect_on_monitor start "$LOWER_MONITOR" "the start window moved onto the lower monitor"
open_on_monitor start statistics casino "$LOWER_MONITOR" "Statistics over the start window on the lower monitor"
open_on_monitor start allin allin "$LOWER_MONITOR" "the All-In area beside the start window on the lower monitor"

# Side by side again, the start window on the right; then the right monitor goes.
xrandr --delmonitor U >/dev/null
xrandr --delmonitor D >/dev/null
xrandr --setmonitor L 1024/270x768/203+0+0 screen >/dev/null
xrandr --setmonitor R 1280/338x1024/270+1024+0 none >/dev/null
expect_start_onto_right_monitor "the start window moved back onto the right monitor"
xrandr --delmonitor R >/dev/null
open_on_monitor start about about "$LEFT_MONITOR" "About with the right monitor removed"
open_on_monitor start statistics casino "$LEFT_MONITOR" "Statistics with the right monitor removed"
open_on_monitor start allin allin "$LEFT_MONITOR" "the All-In area with the right monitor removed"

# Back, and Expert from the start window on the right monitor (where the window manager may have
# pulled it partly off when the monitor went); Players Cards over it once the right monitor has gone
# again.
xrandr --setmonitor R 1280/338x1024/270+1024+0 none >/dev/null
expect_start_onto_right_monitor "the start window moved onto the right monitor added again"
press start expert
expect_window expert "Expert mode from the start window on the right monitor"
expect_on_right_monitor expert "Expert opened"
xrandr --delmonitor R >/dev/null
open_on_monitor expert insert_cards players_cards "$LEFT_MONITOR" "Players Cards with the right monitor removed"

key_in expert Escape
e2e_expect_clean_exit "$E2E_WORK"
echo "PASS"
