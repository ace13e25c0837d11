#!/usr/bin/env bash
# The program's core rules under one window manager, named as the third argument as wm_lib.sh
# knows it: frames centred where they open; each window opened and left alone costs nothing; a
# modal window has the keyboard; a family (Expert and the All-In area it owns) kept whole whatever
# the manager does to one of its windows: restored or activated from outside, the area stays
# above Expert and a minimised Expert comes back with it; Expert sent to another desktop takes the
# area with it; the manager exiting or killed with the family minimised leaves both on the screen,
# the area in front with the keyboard. Each row starts and ends with the start window alone on the
# screen; the killed manager's row runs last.
#   program_core_e2e.sh PROGRAM WORK_DIR WINDOW_MANAGER [ROW...]
# ROWs given run alone, in that order.
set -euo pipefail
here=$(dirname "$0")
source "$here/e2e_lib.sh"
source "$here/program_lib.sh"
source "$here/wm_lib.sh"
[[ $# -ge 3 ]] || fail "usage: program_core_e2e.sh PROGRAM WORK_DIR WINDOW_MANAGER [ROW...]"
WM=$3
e2e_require_tools xwininfo xprop wmctrl xev
[[ -x ${E2E_OUTSIDE_CLIENT:-} ]] || fail "E2E_OUTSIDE_CLIENT names no program"
program_e2e_setup "$1" "$2"
wm_start_or_skip "$WM"

SCENARIOS=(placement idle_cost modal_keyboard modal_owner_clicked family_restored owner_activated owned_activated
  desktop_switch desktop_move wm_exit_family_minimised wm_killed_family_minimised)
(($# == 3)) || SCENARIOS=("${@:4}")
# What a window manager cannot do, one row a reason: the scenarios, the window managers, and why
# ("%s" names the window manager).
declare -A CANNOT=()
read_manager_table CANNOT <<'TABLE'
family_restored owned_activated wm_killed_family_minimised wm_exit_family_minimised|i3 dwm bspwm spectrwm ratpoison notion evilwm xmonad|%s has no minimised state: it ignores a request to iconify
desktop_switch desktop_move|i3 dwm twm ratpoison xmonad notion|%s keeps no desktops of the extended hints: no pager can switch them
desktop_switch desktop_move|matchbox compiz herbstluftwm|%s keeps a single desktop of the extended hints as the tests start it
desktop_switch desktop_move|cwm|cwm puts a new window in no group, which it shows on every desktop
owned_activated owner_activated|dwm twm ratpoison xmonad|%s answers no _NET_ACTIVE_WINDOW: no pager can activate a window
owned_activated|kwin|kwin leaves a window minimised that a pager activates while its owner is minimised
owner_activated|i3 bspwm|%s takes no client's request to restack a window: the window it activates goes on top of its owned ones
desktop_move|bspwm|bspwm takes no client's request to restack a window: on the desktop they are sent to, Expert may go on top of its All-In area
idle_cost owner_activated|notion|notion tiles Expert in half the screen, which cuts off the buttons that open the All-In area
placement|herbstluftwm spectrwm matchbox notion bspwm xmonad ratpoison|%s places and sizes windows in its tiles itself
placement|awesome|awesome's stock rules place a new window where it overlaps none (no_overlap), whatever place it asks for
TABLE
# Faults of the program seen under a window manager, outside the rules this table keeps: each
# reported and left out of the table until it is mended, "scenario|managers|what goes wrong".
declare -A OPEN=()
read_manager_table OPEN <<'TABLE'
TABLE
# E2E_SCENARIOS="name ..." runs only those, in that order, the open ones too.
[[ -z ${E2E_SCENARIOS:-} ]] || read -ra SCENARIOS <<<"$E2E_SCENARIOS"

hidden() { ! on_screen "$1"; }
focus_name() { xdotool getwindowfocus getwindowname 2>&1; }
expect_clean_stderr() {
  [[ ! -s $E2E_WORK/program.err ]] || fail "$1: the program wrote to standard error: $(cat "$E2E_WORK/program.err")"
}
# A click in window $1 where the keyboard is elsewhere, as a user gives it the keyboard.
focus_by_click() {
  has_focus "$1" || click_at "$1" 4 4
  wait_until "$E2E_PATIENCE" has_focus "$1" || fail "$2: a click in '$1' left the keyboard in '$(focus_name)'"
}
# Esc in Expert, which took the start window's place, ends the program silently; it starts again
# unless $2 is "last".
end_in_expert() {
  key_in expert Escape
  e2e_expect_clean_exit "$E2E_WORK"
  [[ ${2:-} != last ]] || return 0
  e2e_start_program "$E2E_WORK" "$PROGRAM"
  expect_window start "$1: the program started again"
}
# Where the keyboard follows the pointer, the pointer into window $1, as its user points at a
# window to type in it.
point_into() {
  wm_focus_follows_pointer || return 0
  expect_at_rest "$1" "the pointer into $1"
  xdotool mousemove "$((X + 10))" "$((Y + 10))"
}
# Expert opened from the start window, and its All-In area from Expert, with the keyboard; sets
# the caller's expert_window and allin_window.
open_family() {
  press start expert
  expect_window expert "$1: Expert"
  press expert allin
  expect_window allin "$1: the All-In area"
  point_into allin
  wait_until "$E2E_PATIENCE" has_focus allin || fail "$1: the All-In area did not get the keyboard"
  expert_window=$(window_of "${WINDOW_TITLE[expert]}")
  allin_window=$(window_of "${WINDOW_TITLE[allin]}")
}
# The family opened, then Expert minimised from outside, the area going with it.
minimise_family() {
  open_family "before the minimise"
  xdotool windowminimize "$expert_window"
  wait_until "$E2E_PATIENCE" is_iconic "$expert_window" || fail "Expert was not minimised"
  wait_until "$E2E_PATIENCE" hidden "$allin_window" || fail "the All-In area stayed on the screen"
}
# X window $1 drawn on the screen and above X window $2 as the server stacks them. Viewable is not
# enough: under mutter a minimised family stays mapped in the order it had, and a check of it
# taken for the family restored would look on while mutter and the program restack it.
shown_above() { on_screen "$1" && on_screen "$2" && server_stacks_above "$1" "$2"; }
# The family whole on the screen: Expert and the area above it, and it stays so.
expect_family_shown() {
  wait_until "$E2E_PATIENCE" shown_above "$allin_window" "$expert_window" ||
    fail "$1: the family is not back whole, the All-In area above Expert (Expert $(wm_state "$expert_window"), the area $(wm_state "$allin_window"))"
  stays shown_above "$allin_window" "$expert_window" || fail "$1: the All-In area did not stay above Expert"
}
# Esc in the All-In area, which has the keyboard, closes it and leaves Expert with the keyboard;
# Esc there ends the program.
close_family() {
  wait_until "$E2E_PATIENCE" has_focus allin || fail "$1: the All-In area has not the keyboard: '$(focus_name)' has"
  xdotool key Escape
  expect_no_window allin "$1: Esc in the All-In area"
  stays window_up expert || fail "$1: Expert went with the All-In area"
  wait_until "$E2E_PATIENCE" has_focus expert || fail "$1: the All-In area closed left the keyboard in '$(focus_name)'"
  expect_clean_stderr "$1"
  end_in_expert "$1" "${2:-}"
}

# --- The start window's frame centred on the work area, About's over the start window's. ---------
scenario_placement() {
  expect_at_rest start "the start window"
  expect_centred start "$(work_area)" "the work area" 3
  open_about "placement"
  expect_at_rest about "About"
  expect_centred about "$(frame_rect "${WINDOW_TITLE[start]}")" "the start window's frame" 3
  key_in about Escape
  expect_no_window about "Esc in About"
}

# --- Each window opened and left alone costs nothing: over a few seconds the program takes
# almost no processor time and the window gets no ConfigureNotify (the program and the window
# manager fighting over its size or place).
IDLE_SECONDS=2
IDLE_TICKS=6      # clock ticks (1/100 s) over IDLE_SECONDS
IDLE_CONFIGURES=2 # a window manager may still settle a frame once
expect_idle() {
  local window ticks configures
  expect_at_rest "$1" "$1 opened"
  window=$(window_of "${WINDOW_TITLE[$1]}") || true
  [[ -n $window ]] || fail "$1 left the screen as it opened"
  timeout "$IDLE_SECONDS" xev -id "$window" -event structure >"$E2E_WORK/xev-$1.out" 2>/dev/null &
  local watcher=$! before
  before=$(program_cpu_ticks)
  wait "$watcher" || true
  ticks=$(($(program_cpu_ticks) - before))
  configures=$(grep -c '^ConfigureNotify' "$E2E_WORK/xev-$1.out" || true)
  echo "$WM: $1 idle for $IDLE_SECONDS s: $ticks ticks of processor time, $configures ConfigureNotify"
  ((ticks <= IDLE_TICKS)) || fail "$1 left alone took $ticks ticks of processor time in $IDLE_SECONDS s"
  ((configures <= IDLE_CONFIGURES)) || fail "$1 left alone got $configures ConfigureNotify in $IDLE_SECONDS s"
}
scenario_idle_cost() {
  expect_idle start
  open_about "idle cost"
  expect_idle about
  key_in about Escape
  expect_no_window about "Esc in About"
  press start expert
  expect_window expert "idle cost: Expert"
  expect_idle expert
  press expert allin
  expect_window allin "idle cost: the All-In area"
  expect_idle allin
  press allin close
  expect_no_window allin "the All-In area's close button"
  press expert insert_cards
  expect_window players_cards "idle cost: Players Cards"
  expect_idle players_cards
  point_into players_cards
  key_in players_cards Escape
  expect_no_window players_cards "Esc in Players Cards"
  focus_by_click expert "idle cost"
  end_in_expert "idle cost"
}

# --- The modal Players Cards over Expert has the keyboard; Esc closes it and Expert has it back. --
scenario_modal_keyboard() {
  press start expert
  expect_window expert "Expert"
  press expert insert_cards
  expect_window players_cards "Players Cards"
  point_into players_cards
  wait_until "$E2E_PATIENCE" has_focus players_cards ||
    fail "the modal Players Cards has not the keyboard: '$(focus_name)' has"
  xdotool key Escape
  expect_no_window players_cards "Esc in Players Cards"
  wait_until "$E2E_PATIENCE" has_focus expert || fail "Players Cards closed left the keyboard in '$(focus_name)'"
  end_in_expert "the modal window"
}

# --- A click on Expert while its modal Players Cards is open: the keys go to Players Cards, as an
# owner kept disabled by its modal window never has the keyboard; Esc closes Players Cards. Where
# the manager puts the keyboard back in the window it chose (dwm), the keys typed there are still
# Players Cards'.
scenario_modal_owner_clicked() {
  press start expert
  expect_window expert "Expert"
  press expert insert_cards
  expect_window players_cards "Players Cards"
  wait_until "$E2E_PATIENCE" has_focus players_cards ||
    fail "the modal Players Cards has not the keyboard: '$(focus_name)' has"
  click_at expert 4 4
  sleep 0.5
  xdotool key Escape
  expect_no_window players_cards "Esc after a click on Expert, the owner of the modal Players Cards"
  wait_until "$E2E_PATIENCE" has_focus expert || fail "Players Cards closed left the keyboard in '$(focus_name)'"
  end_in_expert "the modal window's owner clicked"
}

# --- The family minimised from outside and Expert activated as a pager does: both come back. -----
scenario_family_restored() {
  local expert_window allin_window
  minimise_family
  wmctrl -i -a "$expert_window"
  expect_family_shown "Expert activated"
  focus_by_click allin "the family restored"
  close_family "the family restored"
}

# --- Expert activated from outside with its All-In area open, as a pager or a taskbar does: the
# area stays above it. A manager may raise Expert alone; the keyboard may stay in either window.
scenario_owner_activated() {
  local expert_window allin_window
  open_family "before the activation"
  wmctrl -i -a "$expert_window"
  expect_family_shown "Expert activated"
  sleep 0.5
  expect_family_shown "Expert activated, a moment later"
  focus_by_click allin "Expert activated"
  close_family "Expert activated"
}

# --- The All-In area activated from outside while Expert is minimised: the family comes back, the
# area in front with the keyboard.
scenario_owned_activated() {
  local expert_window allin_window
  minimise_family
  wmctrl -i -a "$allin_window"
  expect_family_shown "the All-In area activated"
  close_family "the All-In area activated"
}

# Desktop $1 current, with at least two desktops (asked for where the window manager starts with
# one and makes more on request).
current_desktop_is() { [[ $(xprop -root _NET_CURRENT_DESKTOP 2>/dev/null | sed -n 's/.*= //p') == "$1" ]]; }
go_to_desktop() {
  wmctrl -s "$1"
  wait_until "$E2E_PATIENCE" current_desktop_is "$1" || fail "$WM did not go to desktop $1"
}
desktop_count() { xprop -root _NET_NUMBER_OF_DESKTOPS 2>/dev/null | sed -n 's/.*= //p'; }
several_desktops() { (($(desktop_count) >= 2)); }
two_desktops() {
  several_desktops && return
  wmctrl -n 2
  wait_until "$E2E_PATIENCE" several_desktops || fail "$WM keeps one desktop"
}

both_hidden() { hidden "$expert_window" && hidden "$allin_window"; }

# --- The user goes to another desktop and back with the family open: it goes and comes back whole.
scenario_desktop_switch() {
  local expert_window allin_window
  two_desktops
  open_family "before the desktop switch"
  go_to_desktop 1
  wait_until "$E2E_PATIENCE" both_hidden || fail "the family stayed on the screen on desktop 1"
  go_to_desktop 0
  expect_family_shown "back on desktop 0"
  focus_by_click allin "back on desktop 0"
  close_family "desktops switched"
}

# --- Expert sent to another desktop from outside: the All-In area goes with it; there the family
# is whole. The program ends there and starts again on the first desktop.
scenario_desktop_move() {
  local expert_window allin_window
  two_desktops
  open_family "before the move"
  # As a pager does, for the user: its request names the user as its source.
  xdotool set_desktop_for_window "$expert_window" 1
  wait_until "$E2E_PATIENCE" hidden "$expert_window" || fail "Expert sent to desktop 1 stayed on the screen"
  wait_until "$E2E_PATIENCE" hidden "$allin_window" || fail "the All-In area stayed on desktop 0 without Expert"
  stays hidden "$allin_window" || fail "the All-In area came back on desktop 0 without Expert"
  go_to_desktop 1
  expect_family_shown "on desktop 1"
  focus_by_click allin "on desktop 1"
  xdotool key Escape
  expect_no_window allin "Esc in the All-In area on desktop 1"
  focus_by_click expert "on desktop 1"
  key_in expert Escape
  e2e_expect_clean_exit "$E2E_WORK"
  go_to_desktop 0
  e2e_start_program "$E2E_WORK" "$PROGRAM"
  expect_window start "the program started again on desktop 0"
}

# --- The window manager exiting (SIGTERM) with the family minimised: the family comes back whole
# by itself, the area in front with the keyboard. The window manager starts again.
scenario_wm_exit_family_minimised() {
  local expert_window allin_window frames
  minimise_family
  frames=$(frames_window "$expert_window")
  wm_stop
  wait_until "$E2E_PATIENCE" wm_gone || fail "$WM still holds the screen after it was asked to end"
  expect_family_shown "the window manager exited"
  wait_until "$E2E_PATIENCE" has_focus allin || fail "the window manager exited: the keyboard is in '$(focus_name)'"
  xdotool key Escape
  expect_no_window allin "Esc in the All-In area with no window manager"
  wait_until "$E2E_PATIENCE" has_focus expert || fail "the All-In area closed left the keyboard in '$(focus_name)'"
  wm_start "$WM"
  expect_framed_again "$expert_window" "$frames"
  focus_by_click expert "$WM started again"
  expect_clean_stderr "the window manager exited"
  end_in_expert "$WM started again"
}

# --- The window manager killed (SIGKILL) with the family minimised, and no other starting: the
# family comes back whole by itself, the area in front with the keyboard, and the keys reach it.
# The program ends there: the table's last row.
scenario_wm_killed_family_minimised() {
  local expert_window allin_window
  minimise_family
  wm_kill
  expect_family_shown "the window manager killed"
  close_family "the window manager killed" last
}

# A measuring run (ODDS_REPAIR_LOG set) has the program log the repairs it makes to a family in
# the work directory, each row's after a line naming the row.
[[ -z ${ODDS_REPAIR_LOG:-} ]] || export ODDS_REPAIR_LOG=$E2E_WORK/repairs.log
e2e_start_program "$E2E_WORK" "$PROGRAM"
expect_window start "the program started"

table_started=$SECONDS
for scenario in "${SCENARIOS[@]}"; do
  reason=${CANNOT[$scenario.$WM]:-}
  if [[ -n $reason ]]; then
    echo "skipped under $WM: $scenario: $reason"
    continue
  fi
  if [[ -n ${OPEN[$scenario.$WM]:-} && -z ${E2E_SCENARIOS:-} ]]; then
    echo "OPEN: $WM: $scenario: ${OPEN[$scenario.$WM]}"
    continue
  fi
  started=$SECONDS
  [[ -z ${ODDS_REPAIR_LOG:-} ]] || echo "row $scenario" >>"$ODDS_REPAIR_LOG"
  "scenario_$scenario"
  echo "passed under $WM: $scenario ($((SECONDS - started)) s)"
done
echo "$WM: the table took $((SECONDS - table_started)) s"
echo "PASS"
