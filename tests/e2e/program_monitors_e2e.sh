#!/usr/bin/env bash
# The real program on two monitors of one X screen, a 1024 x 768 one on the left and a
# 1280 x 1024 one on the right, under the window manager named (as wm_lib.sh knows it) or under
# none ("none"): the start window moved onto the right monitor, About and the Statistics window
# open whole on that monitor, About centred over the start window; the program ends with status 0
# and silently.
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

# Whether the frame of window $1 (a name from WINDOW_TITLE) lies whole on the right monitor.
on_right_monitor() {
  local x y w h left top width height
  read -r x y w h <<<"$(frame_rect "${WINDOW_TITLE[$1]}")"
  read -r left top width height <<<"$RIGHT_MONITOR"
  ((x >= left && y >= top && x + w <= left + width && y + h <= top + height))
}
expect_on_right_monitor() {
  wait_until "$E2E_PATIENCE" on_right_monitor "$1" ||
    fail "$2: the frame of '$1' at $(frame_rect "${WINDOW_TITLE[$1]}") is not whole on the right monitor"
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

key_in start Escape
e2e_expect_clean_exit "$E2E_WORK"
echo "PASS"
