#!/usr/bin/env bash
# The real program under a tiling window manager (herbstluftwm, spectrwm, matchbox), or under
# pekwm, which tells no frame extents. A tiling window manager gives a window the size of its tile:
# the program keeps it, so that after each window opens (the start window, About, Expert, the
# All-In area, Statistics) ten seconds with nobody touching anything cost the program at most
# 0.2 s of processor time and bring at most 5 ConfigureNotify events on that window, and the client
# area is painted whole: the dialog face wherever there is no control, the controls where the
# template puts them. Under pekwm About's frame is centred on the start window's to 3 pixels. The
# program ends with status 0 and silently. Skipped (77) when the window manager is not installed.
#   program_tiling_e2e.sh PROGRAM WORK_DIR WINDOW_MANAGER
set -euo pipefail
here=$(dirname "$0")
source "$here/e2e_lib.sh"
source "$here/program_lib.sh"
source "$here/wm_lib.sh"
[[ $# -eq 3 ]] || fail "usage: program_tiling_e2e.sh PROGRAM WORK_DIR WINDOW_MANAGER"
WM=$3
e2e_require_tools xwininfo xprop xev
[[ -x ${E2E_OUTSIDE_CLIENT:-} ]] || fail "E2E_OUTSIDE_CLIENT names no program"
program_e2e_setup "$1" "$2"

# Idle limits after a window opens.
IDLE_SECONDS=10
MAX_IDLE_CPU_TICKS=$(($(getconf CLK_TCK) / 5)) # 0.2 s
MAX_IDLE_CONFIGURES=5

XEV_PID=
tiling_cleanup() {
  if [[ -n $XEV_PID ]]; then kill "$XEV_PID" 2>/dev/null || true; fi
  wm_cleanup
}
trap tiling_cleanup EXIT

wm_start_or_skip "$WM"

viewable_window() { viewable "$(window_of "${WINDOW_TITLE[$1]}")"; }

# Window $1 has opened: watches its ConfigureNotify events and the program's processor time for
# IDLE_SECONDS, then checks both against the limits.
expect_idle_after() {
  local name=$1 window before after configures
  wait_until "$E2E_PATIENCE" viewable_window "$name" || fail "'$name' did not come on the screen"
  window=$(window_of "${WINDOW_TITLE[$name]}")
  xev -id "$window" -event structure >"$E2E_WORK/xev-$name.log" 2>&1 &
  XEV_PID=$!
  before=$(program_cpu_ticks)
  sleep "$IDLE_SECONDS"
  after=$(program_cpu_ticks)
  kill "$XEV_PID" 2>/dev/null || true
  wait "$XEV_PID" 2>/dev/null || true
  XEV_PID=
  configures=$(grep -c '^ConfigureNotify event' "$E2E_WORK/xev-$name.log" || true)
  echo "$WM: '$name' opened; in ${IDLE_SECONDS} s idle the program used $((after - before)) ticks, $configures ConfigureNotify"
  ((after - before <= MAX_IDLE_CPU_TICKS)) ||
    fail "$WM: the program used $((after - before)) clock ticks in ${IDLE_SECONDS} s idle after '$name' opened"
  ((configures <= MAX_IDLE_CONFIGURES)) ||
    fail "$WM: $configures ConfigureNotify events on '$name' in ${IDLE_SECONDS} s idle"
}

# The share, in percent, of the client area of window $1 that is black (nothing painted there), and
# the colour "r g b" of its bottom-right 8 x 8 corner, farthest from every control.
painted_reading() {
  local X Y WIDTH HEIGHT
  client_origin "${WINDOW_TITLE[$1]}"
  import -window root "$E2E_WORK/screen-$1.png"
  convert "$E2E_WORK/screen-$1.png" -crop "${WIDTH}x$HEIGHT+$X+$Y" +repage \
    -fx '(r+g+b)<0.06 ? 1 : 0' -resize '1x1!' -format '%[fx:int(100*r+0.5)] ' info:
  convert "$E2E_WORK/screen-$1.png" -crop "8x8+$((X + WIDTH - 8))+$((Y + HEIGHT - 8))" +repage \
    -resize '1x1!' -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:
}

# The dialog face, 0xD4D0C8.
FACE='212 208 200'
# Each window's own size, its template's in pixels: pictures cover some of them to the edges.
declare -A OWN_SIZE=([start]='545 302' [about]='648 466' [expert]='755 301' [allin]='588 423'
  [casino]='588 362')
# The client area of window $1 painted whole (text and black symbols make a few percent black; a
# part left unpainted is black), its far corner the dialog face where the window manager made it
# larger than its own size, its control $2 (as program_lib.sh names it) showing its text at the
# template's place.
expect_painted() {
  local name=$1 control=$2 black corner own_width own_height
  read -r black corner <<<"$(painted_reading "$name")"
  read -r own_width own_height <<<"${OWN_SIZE[$name]}"
  local X Y WIDTH HEIGHT
  client_origin "${WINDOW_TITLE[$name]}"
  echo "$WM: '$name' is ${WIDTH}x$HEIGHT, $black% black, its far corner $corner"
  ((black < 10)) || fail "$WM: $black% of '$name' is black: not painted whole"
  if ((WIDTH > own_width || HEIGHT > own_height)); then
    [[ $corner == "$FACE" ]] || fail "$WM: the far corner of '$name' is $corner, not the dialog face"
  fi
  # Text is drawn dark on the face: its pixels in the control's place on the same screenshot.
  local x y cx cy text
  read -r x y cx cy <<<"$(control_rect "$name" "$control")"
  use_units_of "$name"
  text=$(convert "$E2E_WORK/screen-$name.png" \
    -crop "$(dux "$cx")x$(duy "$cy")+$((X + $(dux "$x")))+$((Y + $(duy "$y")))" +repage \
    -fx '(r+g+b)/3<0.4 ? 1 : 0' -format '%[fx:int(mean*w*h+0.5)]' info:)
  ((text > 20)) || fail "$WM: '$name' shows no text at its control '$control' ($text dark pixels)"
}

# Clicks control $2 of window $1 once it is viewable, bringing it to the front first: a tile may
# lie under a floating window.
press_in() {
  wait_until "$E2E_PATIENCE" viewable_window "$1" || fail "'$1' is not on the screen"
  press "$1" "$2"
}

# Esc in window $1, given the keyboard by a click on its ground when it has not got it.
escape_in() {
  if ! wait_until 2 has_focus "$1"; then click_at "$1" -4 -4; fi
  key_in "$1" Escape
}

e2e_start_program "$E2E_WORK" "$PROGRAM"
expect_window start "the program started under $WM"
expect_idle_after start
expect_painted start close

press_in start about
expect_window about "About"
expect_idle_after about
expect_painted about close
if [[ $WM == pekwm ]]; then
  expect_centred about "$(frame_rect "${WINDOW_TITLE[start]}")" "the start window's frame"
fi
escape_in about
expect_no_window about "Esc in About"

press_in start expert
expect_window expert "Expert mode"
expect_idle_after expert
expect_painted expert about

press_in expert allin
expect_window allin "the All-In area"
expect_idle_after allin
expect_painted allin close
escape_in allin
expect_no_window allin "Esc in the All-In area"

press_in expert statistics
expect_window casino "Statistics"
expect_idle_after casino
expect_painted casino players
escape_in casino
expect_no_window casino "Esc in Statistics"

escape_in expert
e2e_expect_clean_exit "$E2E_WORK"
echo "PASS"
