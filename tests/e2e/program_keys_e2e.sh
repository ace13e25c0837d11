#!/usr/bin/env bash
# The real program where no window manager gives its windows the keyboard, and under floods of
# changes to the records it follows. One run of the program on a server of its own per scenario:
#  - selection: no window manager, but a client holds the screen's WM_S0 selection;
#  - fake_check: no window manager, but the root's _NET_SUPPORTING_WM_CHECK names a window that
#    names itself; the keyboard the user gives another program as About opens stays there;
#  - selection_taken: openbox runs, and a client takes WM_S0 from it (openbox exits);
#  - pekwm_exits, sawfish_exits: the window manager exits normally (SIGTERM) with About in front;
#  - herbstluftwm_modal: Players Cards, modal over Expert, under herbstluftwm (Esc in Expert
#    ends the program);
#  - flood_net_wm_state, flood_wm_state, flood_check, flood_restack: 10,000 changes a second for
#    5 s of the start window's _NET_WM_STATE, WM_STATE or place among the screen's windows, or of
#    the root's _NET_SUPPORTING_WM_CHECK (no window manager), and flood_net_wm_state_openbox the
#    first under openbox: the program idle within
#    FLOOD_IDLE seconds of the flood's end, and where no window manager grabs the click, the
#    click right after it answered (About's window made) within FLOOD_ANSWER seconds more than
#    the same click before the flood.
#  - keeps_own_order: another client keeps Expert over its All-In area, as a window manager that
#    keeps an order of its own does: the program puts the area back above Expert at most a few
#    times, not once for every answer, and the area keeps the keys;
#  - activation_then_owner_restored: under openbox, a pager asks to activate the All-In area of
#    a minimised Expert, and Expert alone is restored and given the keyboard a moment later: the
#    family comes back with the area in front, with the keys.
# Each time the start window and About get the keyboard, Esc closes About, and Esc in the start
# window ends the program with status 0 and silently.
#   program_keys_e2e.sh PROGRAM WORK_DIR
set -euo pipefail
here=$(dirname "$0")
source "$here/e2e_lib.sh"
source "$here/program_lib.sh"
[[ -x ${E2E_OUTSIDE_CLIENT:-} ]] || fail "E2E_OUTSIDE_CLIENT names no program"
e2e_require_tools xwininfo xprop xmessage
program_e2e_setup "$@"
e2e_stop_xvfb
source "$here/wm_lib.sh"

SCENARIOS=(selection fake_check selection_taken pekwm_exits sawfish_exits herbstluftwm_modal
  flood_net_wm_state flood_wm_state flood_check flood_restack flood_net_wm_state_openbox
  keeps_own_order activation_then_owner_restored)
# E2E_SCENARIOS="name ..." runs only those, in that order.
[[ -z ${E2E_SCENARIOS:-} ]] || read -ra SCENARIOS <<<"$E2E_SCENARIOS"

# Seconds a click right after a flood may take over the same click before it. What a flood leaves
# the program to do is a few turns of the event loop; a backlog of round trips per change takes
# seconds to half a minute.
FLOOD_ANSWER=${E2E_FLOOD_ANSWER:-3}
# Seconds after a flood by which the program is idle (no processor time over half a second): it
# is done with the flood's events within a few turns of the event loop.
FLOOD_IDLE=${E2E_FLOOD_IDLE:-2}
FLOOD_RATE=10000
FLOOD_SECONDS=5

x_window() { window_of "${WINDOW_TITLE[$1]}"; }

# A client of the test's own, running until it is killed; "ready" once it has done its part.
OUTSIDE_PID=
FOREIGN_PID=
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
  if [[ -n $FOREIGN_PID ]]; then kill "$FOREIGN_PID" 2>/dev/null || true; fi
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
# The keyboard the user gives another program while About opens stays there.
scenario_fake_check() {
  start_outside fake-wm-check
  e2e_start_program "$E2E_WORK" "$PROGRAM"
  expect_window start "the program started beside a fake check window"
  about_takes_keys "a fake check window"
  xmessage -geometry 200x60+10+10 -title Other 'another program' >/dev/null 2>&1 &
  FOREIGN_PID=$!
  wait_until "$E2E_PATIENCE" has_window '^Other$' || fail "the other program's window did not appear"
  press start about
  xdotool windowfocus "$(window_of '^Other$')"
  expect_window about "About opened as the user went to another program"
  wait_until "$E2E_PATIENCE" foreign_has_focus || fail "the other program did not get the keyboard"
  # Longer than the program's wait for the keyboard.
  local i
  for ((i = 0; i < 10; i++)); do
    foreign_has_focus || fail "the program took the keyboard from the other program as About opened"
    sleep 0.25
  done
  click_at about 5 5
  key_in about Escape
  expect_no_window about "Esc in About after a click in it"
  wait_until "$E2E_PATIENCE" has_focus start || fail "the start window has no keyboard after About closed"
  kill "$FOREIGN_PID" 2>/dev/null || true
  FOREIGN_PID=
}
foreign_has_focus() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$(window_of '^Other$')" ]]; }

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
about_made() { [[ -n $(x_search --name "${WINDOW_TITLE[about]}" | head -n1) ]]; }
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
# Whether the program used no processor time over half a second.
program_idle() {
  local ticks
  ticks=$(program_cpu_ticks)
  sleep 0.5
  [[ $(program_cpu_ticks) == "$ticks" ]]
}

# A window manager not always installed: a scenario under one that is not is skipped (exit 77 at
# the end) and the others run.
SKIPPED=()
other_wm_start() {
  if ! wm_installed "$1"; then
    echo "SKIP: $scenario: $1 is not installed"
    SKIPPED+=("$scenario")
    return 1
  fi
  wm_start "$1"
}

# --- A window manager that exits normally (SIGTERM) with About in front: About keeps the keys. ---
exits_with_about() {
  e2e_start_program "$E2E_WORK" "$PROGRAM"
  expect_window start "the program started under $1"
  press start about
  expect_window about "About under $1"
  wait_until "$E2E_PATIENCE" has_focus about || fail "About has no keyboard under $1"
  # Away from every window: the keyboard does not follow the pointer into one.
  xdotool mousemove 0 0
  wm_stop
  wait_until "$E2E_PATIENCE" wm_gone || fail "$1 did not exit"
  key_in about Escape
  expect_no_window about "$1 exited: Esc in About"
  wait_until "$E2E_PATIENCE" has_focus start || fail "$1 exited: the start window has no keyboard after About closed"
}
scenario_pekwm_exits() {
  other_wm_start pekwm || return 0
  exits_with_about pekwm
}
scenario_sawfish_exits() {
  other_wm_start sawfish || return 0
  exits_with_about sawfish
}

# --- herbstluftwm: the modal Players Cards opened over Expert takes the keys. ---------------------
scenario_herbstluftwm_modal() {
  other_wm_start herbstluftwm || return 0
  e2e_start_program "$E2E_WORK" "$PROGRAM"
  expect_window start "the program started under herbstluftwm"
  press start expert
  expect_window expert "Expert under herbstluftwm"
  wait_until "$E2E_PATIENCE" has_focus expert || fail "Expert has no keyboard under herbstluftwm"
  press expert insert_cards
  expect_window players_cards "Players Cards under herbstluftwm"
  key_in players_cards Escape
  expect_no_window players_cards "Esc in Players Cards under herbstluftwm"
  # Esc in Expert ends the program.
  END_KEY_WINDOW=expert
}

# Floods property $1 of window $2 ("root" for the root), or with $1 "stacking" the window's place
# among the screen's windows (lowered and raised in turn), at FLOOD_RATE for FLOOD_SECONDS, then
# clicks About: the program is idle within FLOOD_IDLE seconds of the flood's end, and answers the
# click within FLOOD_ANSWER seconds more than the same click takes before the flood on this
# machine now. With $3 "idle" (a window manager that grabs the clicks for itself, and falls
# behind under the flood too) the click is not timed, and About comes on the screen within $4
# seconds after it. Then the keys work.
flood_then_click() {
  local what="$1 of $2 flooded" before after
  wait_until "$E2E_PATIENCE" has_focus start || fail "$what: the start window has no keyboard before"
  before=$(time_about_click "$E2E_PATIENCE") || fail "$what: a click opened no About before the flood"
  close_about "$E2E_PATIENCE" "$what, before"
  if [[ $1 == stacking ]]; then
    "$E2E_OUTSIDE_CLIENT" flood-restack "$2" "$FLOOD_RATE" "$FLOOD_SECONDS" || fail "$what: the flood failed"
  else
    "$E2E_OUTSIDE_CLIENT" flood "$1" "$2" "$FLOOD_RATE" "$FLOOD_SECONDS" || fail "$what: the flood failed"
  fi
  local end=$EPOCHREALTIME
  until program_idle; do
    awk -v a="$end" -v b="$EPOCHREALTIME" -v l="$FLOOD_IDLE" 'BEGIN {exit !(b - a < l)}' ||
      fail "$what: the program still busy $FLOOD_IDLE s after the flood"
  done
  echo "$what: the program idle $(awk -v a="$end" -v b="$EPOCHREALTIME" 'BEGIN {printf "%.1f", b - a - 0.5}') s after the flood"
  if [[ ${3:-} == idle ]]; then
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

scenario_flood_restack() {
  e2e_start_program "$E2E_WORK" "$PROGRAM"
  expect_window start "the program started"
  flood_then_click stacking "$(x_window start)"
}

scenario_flood_net_wm_state_openbox() {
  wm_start openbox
  e2e_start_program "$E2E_WORK" "$PROGRAM"
  expect_window start "the program started under openbox"
  # openbox reads every change too, and falls half a minute behind.
  flood_then_click _NET_WM_STATE "$(x_window start)" idle 120
}

# --- Another client keeps Expert over its All-In area: it raises Expert, and raises it again each
# time the area is put over it. The program puts the area back once, and takes the answer to its
# own raise for the other client's word: it does not raise the area again, which would go on as
# long as the other client answers.
scenario_keeps_own_order() {
  e2e_start_program "$E2E_WORK" "$PROGRAM"
  expect_window start "the program started"
  press start expert
  expect_window expert "Expert"
  press expert allin
  expect_window allin "the All-In area"
  wait_until "$E2E_PATIENCE" has_focus allin || fail "the All-In area has no keyboard"
  # Longer than the program takes a restack for the answer to its own raise.
  sleep 1.5
  local answers
  answers=$("$E2E_OUTSIDE_CLIENT" keep-above "$(x_window expert)" "$(x_window allin)" 4 |
    sed -n 's/^answers //p')
  echo "the other client put Expert back over the All-In area $answers times"
  ((answers >= 1)) || fail "the program did not put the All-In area back over Expert"
  ((answers <= 3)) || fail "the program raised the All-In area $answers times against the other client's order"
  wait_until "$E2E_PATIENCE" program_idle || fail "the program is still busy after the other client stopped"
  key_in allin Escape
  expect_no_window allin "Esc in the All-In area under Expert"
  END_KEY_WINDOW=expert
}

# --- A pager asks to activate the All-In area while Expert is minimised, and the window manager
# restores Expert alone and gives it the keyboard, before anything of the area: as a manager that
# restores a family from its owner does when it is slow to get to the area (compiz). openbox
# leaves alone the request for a window the program took off the screen, and restores Expert when
# another client maps it. The area the pager asked for comes back in front, with the keys.
scenario_activation_then_owner_restored() {
  wm_start openbox
  e2e_start_program "$E2E_WORK" "$PROGRAM"
  expect_window start "the program started under openbox"
  press start expert
  expect_window expert "Expert"
  press expert allin
  expect_window allin "the All-In area"
  wait_until "$E2E_PATIENCE" has_focus allin || fail "the All-In area has no keyboard"
  local expert allin
  expert=$(x_window expert)
  allin=$(x_window allin)
  xdotool windowminimize "$expert"
  wait_until "$E2E_PATIENCE" window_gone allin || fail "the All-In area stayed with Expert minimised"
  wait_until "$E2E_PATIENCE" is_iconic "$expert" || fail "Expert was not minimised"
  # As a pager asks: wmctrl would map the window too.
  xdotool windowactivate "$allin" 2>/dev/null || true
  xdotool windowmap "$expert"
  wait_until "$E2E_PATIENCE" viewable "$expert" || fail "openbox did not restore Expert"
  # The keyboard given to Expert a moment later, as a manager slow to get to the area gives it.
  xdotool windowfocus "$expert"
  wait_until "$E2E_PATIENCE" has_focus allin || fail "the keyboard is in '$(xdotool getwindowfocus getwindowname 2>&1)', not in the All-In area"
  stays has_focus allin || fail "the All-In area lost the keyboard"
  key_in allin Escape
  expect_no_window allin "Esc in the All-In area"
  END_KEY_WINDOW=expert
}

for scenario in "${SCENARIOS[@]}"; do
  # A server of its own, which tells its number in a file of its own.
  mkdir -p "$E2E_WORK/$scenario"
  e2e_start_xvfb "$E2E_WORK/$scenario"
  trap cleanup_keys EXIT
  E2E_PATIENCE=${E2E_PATIENCE_FIRST:=$E2E_PATIENCE}
  END_KEY_WINDOW=start
  "scenario_$scenario"
  if [[ " ${SKIPPED[*]} " != *" $scenario "* ]]; then
    key_in "$END_KEY_WINDOW" Escape
    e2e_expect_clean_exit "$E2E_WORK"
    echo "passed: $scenario"
  fi
  stop_outside
  wm_stop
  WM_NAME=
  e2e_stop_xvfb
done
if ((${#SKIPPED[@]} > 0)); then
  echo "SKIP: ${SKIPPED[*]}: window manager not installed; the rest passed"
  exit "$E2E_SKIP"
fi
echo "PASS"
