#!/usr/bin/env bash
# The real program where no window manager gives its windows the keyboard, and under floods of
# changes to the records it follows. One run of the program on a server of its own per scenario:
#  - selection: no window manager, but a client holds the screen's WM_S0 selection;
#  - fake_check: no window manager, but the root's _NET_SUPPORTING_WM_CHECK names a window that
#    names itself;
#  - selection_taken: openbox runs, and a client takes WM_S0 from it (openbox exits);
#  - flood_net_wm_state, flood_wm_state, flood_check: 10,000 changes a second for 5 s of the start
#    window's _NET_WM_STATE or WM_STATE, or of the root's _NET_SUPPORTING_WM_CHECK (no window
#    manager): a click right after the flood is answered (About's window made) within FLOOD_ANSWER
#    seconds more than the same click before it; flood_net_wm_state_openbox, the first under
#    openbox: the program idle within FLOOD_ANSWER seconds of the flood's end.
# Each time the start window and About get the keyboard, Esc closes About, and Esc in the start
# window ends the program with status 0 and silently.
#   program_keys_e2e.sh PROGRAM WORK_DIR
set -euo pipefail
here=$(dirname "$0")
source "$here/e2e_lib.sh"
source "$here/program_lib.sh"
[[ -x ${E2E_OUTSIDE_CLIENT:-} ]] || fail "E2E_OUTSIDE_CLIENT names no program"
e2e_require_tools xwininfo xprop
program_e2e_setup "$@"
e2e_stop_xvfb
source "$here/wm_lib.sh"

SCENARIOS=(selection fake_check selection_taken flood_net_wm_state flood_wm_state flood_check
  flood_net_wm_state_openbox)
# E2E_SCENARIOS="name ..." runs only those, in that order.
[[ -z ${E2E_SCENARIOS:-} ]] || read -ra SCENARIOS <<<"$E2E_SCENARIOS"

# Seconds a click right after a flood may take over the same click before it. What a flood leaves
# the program to do is a few turns of the event loop; a backlog of round trips per change takes
# seconds to half a minute.
FLOOD_ANSWER=${E2E_FLOOD_ANSWER:-3}
FLOOD_RATE=10000
FLOOD_SECONDS=5

x_window() { window_of "${WINDOW_TITLE[$1]}"; }

# A client of the test's own, running until it is killed; "ready" once it has done its part.
OUTSIDE_PID=
start_outside() {
  "$E2E_OUTSIDE_CLIENT" "$@" >"$E2E_WORK/outside.out" &
  OUTSIDE_PID=$!
  wait_until "$E2E_PATIENCE" grep -q ready "$E2E_WORK/outside.out" || fail "the outside client ($1) did not start"
}
stop_outside() {
  if [[ -n $OUTSIDE_PID ]]; then
    kill "$OUTSIDE_PID" 2>/dev/null || true
    wait "$OUTSIDE_PID" 2>/dev/null || true
  fi
  OUTSIDE_PID=
}
cleanup_keys() {
  stop_outside
  wm_cleanup
}
trap cleanup_keys EXIT

# About opened from the start window has the keyboard: Esc closes it, and the keyboard is back in
# the start window.
about_takes_keys() {
  press start about
  expect_window about "$1: About"
  key_in about Escape
  expect_no_window about "$1: Esc in About"
  wait_until "$E2E_PATIENCE" has_focus start || fail "$1: the start window has no keyboard after About closed"
}

# --- A client holds WM_S0 where no window manager runs: the program gives the keyboard itself. --
scenario_selection() {
  start_outside hold-wm-selection
  e2e_start_program "$E2E_WORK" "$PROGRAM"
  expect_window start "the program started beside a held WM_S0"
  about_takes_keys "a held WM_S0"
}

# --- A check window naming itself, with no window manager behind. --------------------------------
scenario_fake_check() {
  start_outside fake-wm-check
  e2e_start_program "$E2E_WORK" "$PROGRAM"
  expect_window start "the program started beside a fake check window"
  about_takes_keys "a fake check window"
}

# --- openbox running; another client takes WM_S0 from it, and openbox exits. --------------------
scenario_selection_taken() {
  wm_start openbox
  e2e_start_program "$E2E_WORK" "$PROGRAM"
  expect_window start "the program started under openbox"
  wait_until "$E2E_PATIENCE" has_focus start || fail "the start window has no keyboard under openbox"
  local openbox=$WM_PID
  start_outside hold-wm-selection
  wait_until "$E2E_PATIENCE" process_ended "$openbox" || fail "openbox did not exit when WM_S0 was taken"
  wait "$openbox" 2>/dev/null || true
  WM_PID=
  about_takes_keys "WM_S0 taken from openbox"
}

# Whether the program has made About's window, on the screen or not yet: under a window manager
# the map waits for the window manager, whose own backlog a flood may make long.
about_made() { [[ -n $(xdotool search --name "${WINDOW_TITLE[about]}" 2>/dev/null | head -n1) ]]; }
# Clicks About in the start window and prints the seconds until the program has made its window;
# fails after $1 seconds.
time_about_click() {
  local limit=$1 start=$EPOCHREALTIME
  press start about
  until about_made; do
    awk -v a="$start" -v b="$EPOCHREALTIME" -v l="$limit" 'BEGIN {exit !(b - a < l)}' || return 1
    sleep 0.05
  done
  awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN {printf "%.2f\n", b - a}'
}
close_about() {
  wait_until "$1" window_up about || fail "$2: About did not come on the screen"
  key_in about Escape
  expect_no_window about "$2: Esc in About"
  wait_until "$E2E_PATIENCE" has_focus start || fail "$2: the start window has no keyboard after About closed"
}

# The program's processor time so far, in clock ticks.
program_ticks() { awk '{print $14 + $15}' "/proc/$E2E_PROGRAM_PID/stat"; }
# Whether the program used no processor time over half a second.
program_idle() {
  local ticks
  ticks=$(program_ticks)
  sleep 0.5
  [[ $(program_ticks) == "$ticks" ]]
}

# Floods property $1 of window $2 ("root" for the root) at FLOOD_RATE for FLOOD_SECONDS, then
# clicks About: the program answers within FLOOD_ANSWER seconds more than the same click takes
# before the flood on this machine now. With $3 "idle" (a window manager that grabs the clicks
# for itself, and falls behind under the flood too), the program is idle within FLOOD_ANSWER
# seconds of the flood's end instead, and About comes on the screen within $4 seconds after the
# click. Then the keys work.
flood_then_click() {
  local what="$1 of $2 flooded" before after
  wait_until "$E2E_PATIENCE" has_focus start || fail "$what: the start window has no keyboard before"
  before=$(time_about_click "$E2E_PATIENCE") || fail "$what: a click opened no About before the flood"
  close_about "$E2E_PATIENCE" "$what, before"
  "$E2E_OUTSIDE_CLIENT" flood "$1" "$2" "$FLOOD_RATE" "$FLOOD_SECONDS" || fail "$what: the flood failed"
  if [[ ${3:-} == idle ]]; then
    wait_until "$FLOOD_ANSWER" program_idle || fail "$what: the program still busy $FLOOD_ANSWER s after the flood"
    echo "$what: the program idle after the flood"
    press start about
  else
    after=$(time_about_click "$(awk -v b="$before" -v l="$FLOOD_ANSWER" 'BEGIN {print b + l}')") ||
      fail "$what: a click after the flood opened no About within $FLOOD_ANSWER s more than the ${before} s before"
    echo "$what: the click answered in $after s (before the flood $before s)"
  fi
  close_about "${4:-$E2E_PATIENCE}" "$what"
  about_takes_keys "$what"
}

scenario_flood_net_wm_state() {
  e2e_start_program "$E2E_WORK" "$PROGRAM"
  expect_window start "the program started"
  flood_then_click _NET_WM_STATE "$(x_window start)"
}

scenario_flood_wm_state() {
  e2e_start_program "$E2E_WORK" "$PROGRAM"
  expect_window start "the program started"
  flood_then_click WM_STATE "$(x_window start)"
}

scenario_flood_check() {
  e2e_start_program "$E2E_WORK" "$PROGRAM"
  expect_window start "the program started"
  flood_then_click _NET_SUPPORTING_WM_CHECK root
}

scenario_flood_net_wm_state_openbox() {
  wm_start openbox
  e2e_start_program "$E2E_WORK" "$PROGRAM"
  expect_window start "the program started under openbox"
  # openbox reads every change too, and falls half a minute behind.
  flood_then_click _NET_WM_STATE "$(x_window start)" idle 120
}

for scenario in "${SCENARIOS[@]}"; do
  # A server of its own, which tells its number in a file of its own.
  mkdir -p "$E2E_WORK/$scenario"
  e2e_start_xvfb "$E2E_WORK/$scenario"
  trap cleanup_keys EXIT
  E2E_PATIENCE=${E2E_PATIENCE_FIRST:=$E2E_PATIENCE}
  "scenario_$scenario"
  key_in start Escape
  e2e_expect_clean_exit "$E2E_WORK"
  stop_outside
  wm_stop
  WM_NAME=
  e2e_stop_xvfb
  echo "passed: $scenario"
done
echo "PASS"
