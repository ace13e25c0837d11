#!/usr/bin/env bash
# The keyboard focus and the place of the real program's windows, under the window manager named
# (openbox, xfwm4, i3, metacity, icewm) or under none ("none": a bare X server). One table of
# scenarios for all:
#  - the start window's frame centred on the work area, to 2 pixels;
#  - About keeps the keyboard it is opened with;
#  - All-In, brought forward by the window manager as a pager or taskbar does, right after a
#    click in Expert, takes the keys (Esc closes it), several times over;
#  - while another client has the keyboard no focus frame is drawn in the program's window, and
#    the frame comes back with the keyboard; on a bare server a click in About takes it back;
#  - a window the user moves, partly off the screen, stays where it was put;
#  - About resized by another client takes its size back (a bare server: a window manager
#    keeps it to its size hints), and its Close button still works;
#  - the program ends with status 0 and writes nothing to standard error.
#   program_focus_e2e.sh WINDOW_MANAGER PROGRAM WORK_DIR
set -euo pipefail
here=$(dirname "$0")
source "$here/e2e_lib.sh"
source "$here/program_lib.sh"
WM=$1
shift
for tool in xwininfo xprop xmessage; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit "$E2E_SKIP"; }
done
program_e2e_setup "$@"
source "$here/wm_lib.sh"
if [[ $WM != none ]]; then
  wm_installed "$WM" || { echo "SKIP: window manager $WM is not installed"; exit "$E2E_SKIP"; }
  wm_start "$WM"
fi
# Seconds between two looks at the keyboard focus: long enough for a program that takes the
# keyboard back to have done so.
SETTLE=0.3

CONTROL[start.close]='307 67 55 10'
CONTROL[about.text]='20 20 60 10'  # a stretch of the About box's own ground, no control

# The window the window manager put window $1 in (its ancestor just below the root), or the
# window itself without one.
frame_of() {
  local window=$1 parent root
  root=$(xwininfo -root | awk '/Window id:/ {print $4}')
  while :; do
    parent=$(xwininfo -tree -id "$window" | awk '/Parent window id:/ {print $4}')
    [[ -z $parent || $parent == "$root" ]] && break
    window=$parent
  done
  echo "$window"
}

# The frame of window $1 (title pattern) as the user sees it, "x y width height": by the frame
# extents the window manager tells, else (i3 tells none for floating windows) by the window it put
# the client in.
frame_rect() {
  local window extents left right top bottom
  window=$(window_of "$1")
  client_origin "$1"
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ,)
  if [[ -n $extents && $extents != "0 0 0 0" ]]; then
    read -r left right top bottom <<<"$extents"
    echo "$((X - left)) $((Y - top)) $((WIDTH + left + right)) $((HEIGHT + top + bottom))"
    return
  fi
  xwininfo -id "$(frame_of "$window")" |
    awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} /Width:/ {w = $2} /Height:/ {h = $2}
         END {print x, y, w, h}'
}

# The work area "x y width height": the window manager's, else the whole screen.
work_area() {
  local area
  area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= //p' | tr -d , | cut -d' ' -f1-4)
  [[ -n $area ]] || area="0 0 $(xwininfo -root | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')"
  echo "$area"
}

# Whether window $1 has the keyboard in two looks SETTLE apart: a program that takes it back from
# the window manager a moment later fails.
keeps_focus() {
  local i
  for ((i = 0; i < 2; i++)); do
    has_focus "$1" || return 1
    sleep "$SETTLE"
  done
}
expect_focus() {
  wait_until "$E2E_PATIENCE" has_focus "$1" ||
    fail "$2: the keyboard is not in '$1' but in '$(xdotool getwindowfocus getwindowname 2>&1)'"
  keeps_focus "$1" || fail "$2: '$1' lost the keyboard to '$(xdotool getwindowfocus getwindowname 2>&1)'"
}

# Dark pixels inside the start window's Close button, its focused control: the dotted focus frame
# adds a few dozen to the caption's.
close_ink() {
  measure start 1 close
  echo "${PIXELS[close.dark]}"
}

# A window of another program, which the user can give the keyboard.
FOREIGN_PID=
start_foreign() {
  xmessage -geometry 200x60+10+10 -title Other 'another program' >/dev/null 2>&1 &
  FOREIGN_PID=$!
  wait_until "$E2E_PATIENCE" has_window '^Other$' || fail "the other program's window did not appear"
}
foreign_has_focus() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$(window_of '^Other$')" ]]; }
# The user puts the keyboard into the other program: a click on it where a window manager runs
# (the window manager activates it), or as a script does on a bare server.
focus_foreign() {
  local window
  window=$(window_of '^Other$')
  if [[ $WM == none ]]; then xdotool windowfocus "$window"; else xdotool windowactivate "$window"; fi
  wait_until "$E2E_PATIENCE" foreign_has_focus || fail "the other program did not get the keyboard"
  sleep "$SETTLE"
  foreign_has_focus || fail "the program took the keyboard back from the other program"
}
cleanup_focus() {
  if [[ -n $FOREIGN_PID ]]; then kill "$FOREIGN_PID" 2>/dev/null || true; fi
  if [[ $WM != none ]]; then wm_cleanup; else e2e_cleanup; fi
}
trap cleanup_focus EXIT

# Clicks the client area of window $1 at x, y pixels from its top-left corner (from its
# bottom-right corner where negative).
click_at() {
  local x=$2 y=$3
  client_origin "${WINDOW_TITLE[$1]}"
  ((x >= 0)) || x=$((WIDTH + x))
  ((y >= 0)) || y=$((HEIGHT + y))
  xdotool mousemove "$((X + x))" "$((Y + y))" click 1
}

# --- The first window: its frame centred on the work area. ----------------------------------------
e2e_start_program "$E2E_WORK" "$PROGRAM"
expect_window start "the program started"
expect_focus start "the first window"
read -r area_x area_y area_w area_h <<<"$(work_area)"
read -r frame_x frame_y frame_w frame_h <<<"$(frame_rect "${WINDOW_TITLE[start]}")"
want_x=$((area_x + (area_w - frame_w) / 2))
want_y=$((area_y + (area_h - frame_h) / 2))
echo "$WM: frame ${frame_w}x$frame_h at $frame_x,$frame_y; centred would be $want_x,$want_y"
off_x=$((frame_x - want_x))
off_y=$((frame_y - want_y))
((${off_x#-} <= 2 && ${off_y#-} <= 2)) || fail "the start window's frame is $off_x, $off_y pixels off the centre"

# --- No focus frame while another program has the keyboard; back with the keyboard. -------------
start_foreign
# A window manager gives the new window the keyboard: the user takes it back first.
click_at start 5 5
expect_focus start "a click in the start window"
focused_ink=$(close_ink)
focus_foreign
wait_until "$E2E_PATIENCE" eval '(($(close_ink) < focused_ink - 20))' ||
  fail "the start window's focus frame stayed while another program had the keyboard: ink $focused_ink, now $(close_ink)"
shoot no-focus-frame
click_at start 5 5
expect_focus start "a click in the start window"
wait_until "$E2E_PATIENCE" eval '(($(close_ink) == focused_ink))' ||
  fail "the focus frame did not come back with the keyboard: ink $(close_ink), with the focus $focused_ink"

# --- About keeps the keyboard; another program takes it; a click in About takes it back. ----------
press start about
expect_window about "About"
expect_focus about "About opened"
focus_foreign
press about text
expect_focus about "a click in About after another program had the keyboard"

# --- About resized by another client takes its size back; its Close button works. ----------------
about_window=$(window_of "${WINDOW_TITLE[about]}")
xdotool windowsize "$about_window" 100 20
about_size() {
  client_origin "${WINDOW_TITLE[about]}"
  [[ ${WIDTH}x$HEIGHT == 648x466 ]]
}
wait_until "$E2E_PATIENCE" about_size || fail "About stayed ${WIDTH}x$HEIGHT after another client resized it"
sleep "$SETTLE"
about_size || fail "About is ${WIDTH}x$HEIGHT after another client resized it"
press about close
expect_no_window about "About's Close after the outside resize"
expect_focus start "About closed"

# --- All-In brought forward by the window manager right after a click in Expert takes the keys. ---
press start expert
expect_window expert "Expert mode"
expect_focus expert "Expert opened"
for ((i = 1; i <= 4; i++)); do
  press expert allin
  expect_window allin "All-In, opening $i"
  expect_focus allin "All-In opened, time $i"
  # Beside the All-In area, which lies over the Expert window's left part.
  click_at expert -4 -4
  wait_until "$E2E_PATIENCE" has_focus expert || fail "a click in Expert, time $i: Expert has no keyboard"
  allin_window=$(window_of "${WINDOW_TITLE[allin]}")
  if [[ $WM == none ]]; then
    xdotool windowfocus "$allin_window"
  else
    # What a pager or a taskbar does; i3 is also asked by its own command, as a key binding does.
    xdotool windowactivate "$allin_window"
    if [[ $WM == i3 ]]; then i3-msg "[id=$allin_window] focus" >/dev/null; fi
  fi
  expect_focus allin "All-In brought forward, time $i"
  xdotool key Escape
  expect_no_window allin "Esc in All-In brought forward, time $i"
done

# --- A window the user moves partly off the screen stays there. ---------------------------------
expert_window=$(window_of "${WINDOW_TITLE[expert]}")
read -r before_x before_y _ <<<"$(frame_rect "${WINDOW_TITLE[expert]}")"
if [[ $WM == none ]]; then
  xdotool windowmove "$expert_window" 600 400
elif [[ $WM == i3 ]]; then
  i3-msg "[id=$expert_window] move position 600 px 400 px" >/dev/null
else
  # Dragged by its title bar, in steps, as a hand does.
  read -r frame_x frame_y frame_w _ <<<"$(frame_rect "${WINDOW_TITLE[expert]}")"
  client_origin "${WINDOW_TITLE[expert]}"
  grab_x=$((frame_x + frame_w / 2))
  grab_y=$(((frame_y + Y) / 2))
  xdotool mousemove "$grab_x" "$grab_y" mousedown 1
  for step in 1 2 3 4; do
    xdotool mousemove "$((grab_x + (600 - frame_x) * step / 4))" "$((grab_y + (400 - frame_y) * step / 4))"
    sleep 0.1
  done
  xdotool mouseup 1
fi
moved() {
  read -r frame_x frame_y frame_w _ <<<"$(frame_rect "${WINDOW_TITLE[expert]}")"
  ((frame_x != before_x || frame_y != before_y))
}
wait_until "$E2E_PATIENCE" moved || fail "the user's move left Expert's frame at $before_x,$before_y"
sleep 1
read -r frame_x frame_y frame_w _ <<<"$(frame_rect "${WINDOW_TITLE[expert]}")"
((frame_x > 500 && frame_y > 300 && frame_x + frame_w > area_x + area_w)) ||
  fail "the user's move put Expert's frame at $frame_x,$frame_y, not partly off the screen at about 600,400"
client_origin "${WINDOW_TITLE[expert]}"
moved_x=$X
moved_y=$Y
# A click in the moved window (its left part, on the screen), and still where the user put it.
click_at expert 5 5
expect_focus expert "a click in the moved Expert"
client_origin "${WINDOW_TITLE[expert]}"
[[ $X == "$moved_x" && $Y == "$moved_y" ]] || fail "Expert moved from $moved_x,$moved_y to $X,$Y after the user's move"

# --- Esc in Expert, which took the start window's place, ends the program silently. ---------------
key_in expert Escape
e2e_expect_clean_exit "$E2E_WORK"
echo "PASS"
