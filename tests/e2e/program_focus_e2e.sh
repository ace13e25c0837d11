#!/usr/bin/env bash
# The keyboard focus and the place of the real program's windows, under the window manager named
# (openbox, xfwm4, i3, metacity, kwin, fluxbox, icewm) or under none ("none": a bare X server). One
# table of scenarios for all:
#  - the start window's frame centred on the work area, and About's frame centred over the start
#    window's, to 2 pixels;
#  - About keeps the keyboard it is opened with;
#  - All-In, brought forward by the window manager as a pager or taskbar does, right after a
#    click in Expert, takes the keys (Esc closes it), several times over;
#  - while another client has the keyboard no focus frame is drawn in the program's window, and
#    the frame comes back with the keyboard; a click in About takes the keyboard back;
#  - a window the user moves, partly off the screen, stays where it was put;
#  - About resized by another client takes its size back on a bare server, and keeps the size the
#    window manager gives it under one; its Close button still works;
#  - the program ends with status 0 and writes nothing to standard error.
#   program_focus_e2e.sh WINDOW_MANAGER PROGRAM WORK_DIR
set -euo pipefail
here=$(dirname "$0")
source "$here/e2e_lib.sh"
source "$here/program_lib.sh"
WM=$1
shift
e2e_require_tools xwininfo xprop xmessage
program_e2e_setup "$@"
source "$here/wm_lib.sh"
wm_start_or_skip "$WM"

expect_focus() {
  wait_until "$E2E_PATIENCE" has_focus "$1" ||
    fail "$2: the keyboard is not in '$1' but in '$(xdotool getwindowfocus getwindowname 2>&1)'"
  stays has_focus "$1" || fail "$2: '$1' lost the keyboard to '$(xdotool getwindowfocus getwindowname 2>&1)'"
}


# A window of another program, which the user can give the keyboard.
FOREIGN_PID=
start_foreign() {
  xmessage -geometry 200x60+10+10 -title Other 'another program' >/dev/null 2>&1 &
  FOREIGN_PID=$!
  wait_until "$E2E_PATIENCE" has_window '^Other$' || fail "the other program's window did not appear"
  # A window manager that gives a new window the keyboard may do so a moment after it appears,
  # after a click meant to take the keyboard back from it.
  [[ $WM == none ]] || wait_until 1 foreign_has_focus || true
}
foreign_has_focus() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$(window_of '^Other$')" ]]; }
# The user puts the keyboard into the other program: a click on it where a window manager runs
# (the window manager activates it), or as a script does on a bare server.
focus_foreign() {
  local window
  window=$(window_of '^Other$')
  if [[ $WM == none ]]; then xdotool windowfocus "$window"; else xdotool windowactivate "$window"; fi
  wait_until "$E2E_PATIENCE" foreign_has_focus || fail "the other program did not get the keyboard"
  stays foreign_has_focus || fail "the program took the keyboard back from the other program"
}
cleanup_focus() {
  if [[ -n $FOREIGN_PID ]]; then kill "$FOREIGN_PID" 2>/dev/null || true; fi
  if [[ $WM != none ]]; then wm_cleanup; else e2e_cleanup; fi
}
trap cleanup_focus EXIT

# --- The first window: its frame centred on the work area. ----------------------------------------
e2e_start_program "$E2E_WORK" "$PROGRAM"
expect_window start "the program started"
expect_focus start "the first window"
read -r area_x area_y area_w area_h <<<"$(work_area)"
expect_centred start "$area_x $area_y $area_w $area_h" "the work area"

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
expect_centred about "$(frame_rect "${WINDOW_TITLE[start]}")" "the start window's frame"
focus_foreign
press about text
expect_focus about "a click in About after another program had the keyboard"

# --- About resized by another client: without a window manager it takes its size back. Under one
# the request went to the window manager, whose size it keeps (most hold it to its size hints);
# put back the same way, About is whole again. Its Close button works. ---------------------------
about_window=$(window_of "${WINDOW_TITLE[about]}")
xdotool windowsize "$about_window" 100 20
about_size() {
  client_origin "${WINDOW_TITLE[about]}"
  [[ ${WIDTH}x$HEIGHT == 648x466 ]]
}
if [[ $WM == none ]]; then
  wait_until "$E2E_PATIENCE" about_size || fail "About stayed ${WIDTH}x$HEIGHT after another client resized it"
  stays about_size || fail "About is ${WIDTH}x$HEIGHT after another client resized it"
else
  # A window manager decides another client's resize: About keeps the size it is given, without a
  # fight, and is put back to its own the same way.
  sleep "$SETTLE"
  client_origin "${WINDOW_TITLE[about]}"
  given=${WIDTH}x$HEIGHT
  about_given() {
    client_origin "${WINDOW_TITLE[about]}"
    [[ ${WIDTH}x$HEIGHT == "$given" ]]
  }
  stays about_given || fail "About went from $given to ${WIDTH}x$HEIGHT: it fights $WM's size"
  xdotool windowsize "$about_window" 648 466
  wait_until "$E2E_PATIENCE" about_size || fail "About is ${WIDTH}x$HEIGHT after it was put back to its size"
fi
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
  # fluxbox starts the move where the first motion after the press is, as a hand's first pixel.
  xdotool mousemove "$grab_x" "$grab_y" mousedown 1 mousemove_relative 1 0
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
# Where the user put it, partly off the screen, and still there a while later.
placed() {
  read -r frame_x frame_y frame_w _ <<<"$(frame_rect "${WINDOW_TITLE[expert]}")"
  ((frame_x > 500 && frame_y > 300 && frame_x + frame_w > area_x + area_w))
}
wait_until "$E2E_PATIENCE" placed && stays placed ||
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
