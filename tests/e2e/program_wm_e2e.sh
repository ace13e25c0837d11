#!/usr/bin/env bash
# The real program under a real window manager (openbox): the start window's frame centred on
# the work area from its first showing; a modal window keeps the keyboard when the program is
# minimised and restored (the window manager hands the focus to the disabled opener, which
# passes it on); About destroyed by another client, at once or the moment it is mapped, closes
# silently however often; the program ends as soon as its last window is gone.
#   program_wm_e2e.sh PROGRAM WORK_DIR
set -euo pipefail
here=$(dirname "$0")
source "$here/e2e_lib.sh"
source "$here/program_lib.sh"
command -v openbox >/dev/null 2>&1 || { echo "SKIP: openbox is not installed"; exit "$E2E_SKIP"; }
command -v xwininfo >/dev/null 2>&1 || { echo "SKIP: xwininfo is not installed"; exit "$E2E_SKIP"; }
program_e2e_setup "$@"

E2E_WM_PID=
openbox --sm-disable >"$E2E_WORK/openbox.log" 2>&1 &
E2E_WM_PID=$!
trap 'kill "$E2E_WM_PID" 2>/dev/null || true; e2e_cleanup' EXIT
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_until "$E2E_PATIENCE" wm_running || fail "openbox did not start: $(cat "$E2E_WORK/openbox.log")"

# A reparenting window manager puts the window inside its frame, where xdotool's geometry is not
# the screen position: ask the server for the client area's absolute position instead.
client_origin() {
  local window info
  window=$(window_of "$1")
  [[ -n $window ]] || fail "no window titled '$1'"
  info=$(xwininfo -id "$window")
  X=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  Y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  WIDTH=$(awk '/Width:/ {print $2}' <<<"$info")
  HEIGHT=$(awk '/Height:/ {print $2}' <<<"$info")
}

# --- The first window: its frame, not only its client area, centred on the work area. -------------
e2e_start_program "$E2E_WORK" "$PROGRAM"
expect_window start "the program started"
start_window=$(window_of "${WINDOW_TITLE[start]}")
framed() { xprop -id "$start_window" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; }
wait_until "$E2E_PATIENCE" framed || fail "openbox put no frame around the start window"
read -r left right top bottom <<<"$(xprop -id "$start_window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
read -r area_x area_y area_w area_h <<<"$(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | cut -d' ' -f1-4)"
client_origin "${WINDOW_TITLE[start]}"
outer_x=$((X - left))
outer_y=$((Y - top))
outer_w=$((WIDTH + left + right))
outer_h=$((HEIGHT + top + bottom))
want_x=$((area_x + (area_w - outer_w) / 2))
want_y=$((area_y + (area_h - outer_h) / 2))
echo "frame $left $right $top $bottom: outer ${outer_w}x$outer_h at $outer_x,$outer_y; centred would be $want_x,$want_y"
off_x=$((outer_x - want_x))
off_y=$((outer_y - want_y))
((${off_x#-} <= 2 && ${off_y#-} <= 2)) || fail "the start window's frame is $off_x, $off_y pixels off the centre"

# --- About in front; the program minimised and restored; About has the keyboard again. ------------
press start about
expect_window about "About"
wait_until "$E2E_PATIENCE" has_focus about || fail "About did not get the keyboard focus"
xdotool windowminimize "$start_window"
wait_until "$E2E_PATIENCE" window_gone start || fail "the start window was not minimised"
# What a taskbar does on a click: ask the window manager to activate the program's window.
xdotool windowactivate "$start_window"
expect_window start "restored"
expect_window about "restored"
wait_until "$E2E_PATIENCE" has_focus about ||
  fail "after the restore the keyboard is not in About but in $(xdotool getwindowfocus getwindowname 2>&1)"
key_in about Escape
expect_no_window about "Esc in About after the restore"

# --- About destroyed by another client while the window manager frames it: each time it closes as
# by its close box, and no error of the requests on their way to it reaches standard error.
for ((i = 1; i <= 20; i++)); do
  press start about
  expect_window about "About, opening $i"
  xdotool windowclose "$(window_of "${WINDOW_TITLE[about]}")"
  expect_no_window about "About destroyed, opening $i"
done
for ((i = 1; i <= 5; i++)); do
  destroy_at_map about
  press start about
  expect_destroyed "About at its map, opening $i"
  expect_no_window about "About destroyed at its map, opening $i"
done
[[ ! -s $E2E_WORK/program.err ]] || fail "destroyed About boxes wrote to standard error: $(cat "$E2E_WORK/program.err")"

# --- Esc in the start window: the process ends as soon as its last window is gone. ----------------
key_in start Escape
wait_until "$E2E_PATIENCE" window_gone start || fail "Esc did not close the start window"
gone_ns=$(date +%s%N)
wait_until "$E2E_PATIENCE" program_exited || fail "the program did not end"
linger_ms=$((($(date +%s%N) - gone_ns) / 1000000))
echo "last window gone to process end: $linger_ms ms"
# Polling in steps of 50 ms and a busy machine add their share; a process held by something
# took well over a second.
((linger_ms < 1000)) || fail "the process lingered $linger_ms ms after its last window"
e2e_expect_clean_exit "$E2E_WORK"
echo "PASS"
