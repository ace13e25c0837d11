#!/usr/bin/env bash
# The program's family and keyboard rules under a window manager the script drives step by step
# (scripted_wm, E2E_SCRIPTED_WM), each row playing one exact order of what real managers were
# seen to do, so that a row gives the same result whatever the machine's load: the manager's
# steps wait for nothing but its acknowledgement. Each row starts the manager and the program
# afresh, opens the family (Expert and the All-In area it owns) or a modal window, has the manager
# act, and checks the screen as the core table does: the area above Expert, both on the screen or
# both off it, the keyboard where the user can type. The real managers' tables stay the check that
# these orders are the ones real managers take.
#   program_scripted_e2e.sh PROGRAM WORK_DIR [ROW...]
# ROWs given run alone, in that order.
set -euo pipefail
here=$(dirname "$0")
source "$here/e2e_lib.sh"
source "$here/program_lib.sh"
source "$here/wm_lib.sh"
e2e_require_tools xwininfo xprop wmctrl
[[ $# -ge 2 ]] || { echo "usage: program_scripted_e2e.sh PROGRAM WORK_DIR [ROW...]" >&2; exit 2; }
program_e2e_setup "$1" "$2"
[[ -x ${E2E_SCRIPTED_WM:-} ]] || fail "E2E_SCRIPTED_WM names no program"
[[ -x ${E2E_OUTSIDE_CLIENT:-} ]] || fail "E2E_OUTSIDE_CLIENT names no program"

ROWS=(placement placement_no_extents modal_keyboard modal_held_map_owner_focused
  modal_owner_activated owner_raised_alone owner_raised_without_keyboard
  owner_activation_answered_late offer_after_keyboard_came family_restored_owner_alone owned_activated_owner_first
  owned_activated_area_first minimised_records_apart minimised_owner_alone
  desktop_switch desktop_move_alone tile_size wm_exit_family_minimised_mapped
  wm_exit_family_minimised_unmapped wm_killed_family_minimised)
(($# == 2)) || ROWS=("${@:3}")
# Rows that fail because the program breaks a rule, left out until it is mended: "row|what was
# seen".
declare -A OPEN=()
while IFS='|' read -r row seen; do
  [[ -z $row ]] || OPEN[$row]=$seen
done <<'TABLE'
TABLE
# E2E_SCENARIOS="name ..." runs only those, in that order, the open ones too.
[[ -z ${E2E_SCENARIOS:-} ]] || read -ra ROWS <<<"$E2E_SCENARIOS"

# --- The scripted manager: started with a FIFO of commands, its answers in a file of its own per
# start. SWM_PID is its process while it runs.
SWM_PID=
SWM_SEQ=0
SWM_STARTS=0
SWM_FD=
swm_start() {
  local fifo=$E2E_WORK/swm.fifo
  SWM_STARTS=$((SWM_STARTS + 1))
  SWM_OUT=$E2E_WORK/swm-$SWM_STARTS.out
  [[ -p $fifo ]] || mkfifo "$fifo"
  # Held open for reading and writing: a write never waits for the manager, alive or not.
  [[ -n $SWM_FD ]] || exec {SWM_FD}<>"$fifo"
  "$E2E_SCRIPTED_WM" "$fifo" >"$SWM_OUT" 2>>"$E2E_WORK/swm.err" &
  SWM_PID=$!
  WM_NAME=scripted
  wait_until "$E2E_PATIENCE" grep -qx ready "$SWM_OUT" ||
    fail "the scripted window manager did not start: $(cat "$E2E_WORK/swm.err")"
}
# Sends the manager one command and waits for its answer; SWM_ANSWER holds what follows "ok".
swm() {
  SWM_SEQ=$((SWM_SEQ + 1))
  echo "$SWM_SEQ $*" >&"$SWM_FD"
  swm_answer "$*"
}
# Sends the manager the commands given, one an argument, all at once: it runs them one after the
# other, however slowly this script runs; each must be done.
swm_steps() {
  local step seq=$((SWM_SEQ + 1)) lines=
  for step in "$@"; do
    SWM_SEQ=$((SWM_SEQ + 1))
    lines+="$SWM_SEQ $step"$'\n'
  done
  printf '%s' "$lines" >&"$SWM_FD"
  for step in "$@"; do
    swm_answer "$step" "$seq"
    seq=$((seq + 1))
  done
}
# Waits for the answer to command $1, numbered $2 (the last one sent when not given).
swm_answer() {
  local seq=${2:-$SWM_SEQ} answer
  wait_until "$E2E_PATIENCE" grep -q "^$seq " "$SWM_OUT" ||
    fail "the scripted window manager did not answer '$1'"
  answer=$(sed -n "s/^$seq //p" "$SWM_OUT")
  [[ $answer == ok* ]] || fail "the scripted window manager refused '$1': $answer"
  SWM_ANSWER=${answer#ok}
  SWM_ANSWER=${SWM_ANSWER# }
}
swm_gone() { [[ -z $SWM_PID ]] || process_ended "$SWM_PID"; }
# The manager's last command was one that ends it.
swm_ended() {
  wait_until "$E2E_PATIENCE" swm_gone || fail "the scripted window manager did not end"
  wait "$SWM_PID" 2>/dev/null || true
  SWM_PID=
}
cleanup_scripted() {
  if [[ -n $SWM_PID ]]; then kill "$SWM_PID" 2>/dev/null || true; fi
  wm_cleanup
}
trap cleanup_scripted EXIT

# --- The screen, as the server tells it.
hidden() { ! viewable "$1"; }
both_hidden() { hidden "$expert_window" && hidden "$allin_window"; }
focus_name() { xdotool getwindowfocus getwindowname 2>&1; }
# X window $1 viewable and above X window $2 as the server stacks them: every window here is
# framed by the scripted manager, whose frames are the root's children.
shown_above() { viewable "$1" && viewable "$2" && server_stacks_above "$1" "$2"; }
expect_family_shown() {
  wait_until "$E2E_PATIENCE" shown_above "$allin_window" "$expert_window" ||
    fail "$1: the family is not back whole, the All-In area above Expert (Expert $(wm_state "$expert_window"), the area $(wm_state "$allin_window"))"
  stays shown_above "$allin_window" "$expert_window" || fail "$1: the All-In area did not stay above Expert"
}
expect_keys_in() {
  wait_until "$E2E_PATIENCE" has_focus "$1" || fail "$2: '$1' has not the keyboard: '$(focus_name)' has"
  stays has_focus "$1" || fail "$2: '$1' lost the keyboard to '$(focus_name)'"
}
expect_clean_stderr() {
  [[ ! -s $E2E_WORK/program.err ]] || fail "$1: the program wrote to standard error: $(cat "$E2E_WORK/program.err")"
}

# --- A row's start and end: the manager, then the program with its start window; at the end the
# program ended silently and the manager, if it still runs, ends too.
row_start() {
  swm_start
  e2e_start_program "$E2E_WORK" "$PROGRAM"
  expect_window start "the program started"
}
row_end() {
  e2e_expect_clean_exit "$E2E_WORK"
  if [[ -n $SWM_PID ]]; then
    swm exit mapped
    swm_ended
  fi
}
# Expert opened from the start window, and its All-In area from Expert, with the keyboard; sets
# the caller's expert_window and allin_window.
open_family() {
  press start expert
  expect_window expert "$1: Expert"
  press expert allin
  expect_window allin "$1: the All-In area"
  expect_keys_in allin "$1: the All-In area opened"
  expert_window=$(window_of "${WINDOW_TITLE[expert]}")
  allin_window=$(window_of "${WINDOW_TITLE[allin]}")
}
# The family opened, then Expert minimised as its user does (XIconifyWindow), which the manager
# answers by minimising Expert and then the area.
minimise_family() {
  open_family "before the minimise"
  xdotool windowminimize "$expert_window"
  wait_until "$E2E_PATIENCE" both_hidden || fail "the family stayed on the screen"
  stays both_hidden || fail "the family came back after it was minimised"
}
# A click where the keyboard is not yet, as its user gives the keyboard to a window.
focus_by_click() {
  has_focus "$1" || click_at "$1" 4 4
  expect_keys_in "$1" "$2: a click"
}
# Esc in the All-In area, which has the keyboard, closes it and leaves Expert with the keyboard;
# Esc there ends the program.
close_family() {
  expect_keys_in allin "$1"
  xdotool key Escape
  expect_no_window allin "$1: Esc in the All-In area"
  stays window_up expert || fail "$1: Expert went with the All-In area"
  expect_keys_in expert "$1: the All-In area closed"
  expect_clean_stderr "$1"
  xdotool key Escape
}

# --- The start window's frame centred on the work area, About's over the start window's, with the
# frame told in _NET_FRAME_EXTENTS ($1 "on") or, as some managers do, told nowhere but in the
# window that holds the client ("off").
placement_with_extents() {
  swm_start
  swm mode extents "$1"
  e2e_start_program "$E2E_WORK" "$PROGRAM"
  expect_window start "the program started"
  open_about "placement, extents $1"
  expect_at_rest about "About"
  expect_at_rest start "the start window under About"
  [[ $1 == on || -z $(told_extents "$(window_of "${WINDOW_TITLE[start]}")") ]] ||
    fail "the manager told frame extents"
  expect_centred start "$(work_area)" "the work area" 3
  expect_centred about "$(frame_rect "${WINDOW_TITLE[start]}")" "the start window's frame" 3
  key_in about Escape
  expect_no_window about "Esc in About"
  key_in start Escape
  row_end
}
row_placement() { placement_with_extents on; }
row_placement_no_extents() { placement_with_extents off; }

# --- The modal Players Cards opened over Expert has the keyboard; Esc closes it and Expert has
# the keyboard back, given by the manager. What the manager does on the way ($1):
#  - plain: it frames Players Cards and gives it the keyboard as it maps it;
#  - held_map: it holds Players Cards' map request and meanwhile gives Expert, disabled under it,
#    the keyboard (as a click on Expert does), then frames Players Cards;
#  - owner_activated: with Players Cards open, it raises Expert alone over it and gives Expert the
#    keyboard, as a click on Expert does under a manager that keeps no modal window above its
#    owner: Players Cards comes back above Expert.
modal_keyboard() {
  local expert_window cards_window
  row_start
  press start expert
  expect_window expert "Expert"
  expert_window=$(window_of "${WINDOW_TITLE[expert]}")
  [[ $1 != held_map ]] || swm mode map hold
  press expert insert_cards
  if [[ $1 == held_map ]]; then
    swm await map
    cards_window=$SWM_ANSWER
    swm focus "$expert_window"
    swm mode map auto
    swm map "$cards_window"
  fi
  expect_window players_cards "Players Cards"
  expect_keys_in players_cards "the modal Players Cards ($1)"
  if [[ $1 == owner_activated ]]; then
    cards_window=$(window_of "${WINDOW_TITLE[players_cards]}")
    swm activate "$expert_window"
    wait_until "$E2E_PATIENCE" shown_above "$cards_window" "$expert_window" ||
      fail "Players Cards is not back above Expert"
    expect_keys_in players_cards "Expert activated under Players Cards"
  fi
  xdotool key Escape
  expect_no_window players_cards "Esc in Players Cards"
  expect_keys_in expert "Players Cards closed"
  xdotool key Escape
  row_end
}
row_modal_keyboard() { modal_keyboard plain; }
row_modal_held_map_owner_focused() { modal_keyboard held_map; }
row_modal_owner_activated() { modal_keyboard owner_activated; }

# --- A pager's request to activate Expert, the family open, answered late: the user has clicked
# in the area meanwhile; then the manager raises Expert alone and gives it the keyboard. The area
# goes back above Expert.
row_owner_activation_answered_late() {
  local expert_window allin_window
  row_start
  open_family "before the activation"
  swm mode activation hold
  xdotool windowactivate "$expert_window" 2>/dev/null || true
  swm await activation "$expert_window"
  focus_by_click allin "before the late answer"
  swm answer "$expert_window"
  expect_family_shown "Expert activated late"
  focus_by_click allin "Expert activated late"
  close_family "Expert activated late"
  row_end
}

# --- Expert activated as a pager asks, the manager raising Expert alone over its All-In area and
# giving it the keyboard: the area goes back above Expert.
row_owner_raised_alone() {
  local expert_window allin_window
  row_start
  open_family "before the activation"
  swm activate "$expert_window"
  expect_family_shown "Expert raised alone"
  focus_by_click allin "Expert raised alone"
  close_family "Expert raised alone"
  row_end
}

# --- The manager gives Expert the keyboard itself and then offers it to the All-In area (a pager
# activating one and then the other), while the program is held, as on a loaded machine: the
# program reads both at once, the keyboard's coming to Expert handled before the offer. The area,
# activated last, takes the keyboard.
row_offer_after_keyboard_came() {
  local expert_window allin_window
  row_start
  open_family "before the activations"
  kill -STOP "$E2E_PROGRAM_PID"
  swm_steps "mode keyboard set" "activate $expert_window" "mode keyboard take" "activate $allin_window"
  kill -CONT "$E2E_PROGRAM_PID"
  expect_family_shown "Expert, then the All-In area activated"
  close_family "Expert, then the All-In area activated"
  row_end
}

# --- A pager's request to activate Expert answered by a raise alone, with no keyboard and no
# record changed, the keyboard given only later: the area goes back above Expert.
row_owner_raised_without_keyboard() {
  local expert_window allin_window
  row_start
  open_family "before the activation"
  swm mode activation hold
  xdotool windowactivate "$expert_window" 2>/dev/null || true
  swm await activation
  [[ $SWM_ANSWER == "$(printf '0x%x' "$expert_window")" ]] || fail "the pager's request named $SWM_ANSWER"
  swm drop
  swm raise "$expert_window"
  expect_family_shown "Expert raised with no keyboard"
  swm focus "$expert_window"
  expect_family_shown "Expert given the keyboard after its raise"
  focus_by_click allin "Expert raised with no keyboard"
  close_family "Expert raised with no keyboard"
  row_end
}

# --- The family minimised; a pager activates Expert, and the manager restores Expert alone: the
# area comes back with it, above it.
row_family_restored_owner_alone() {
  local expert_window allin_window
  row_start
  minimise_family
  swm activate "$expert_window"
  expect_family_shown "Expert restored alone"
  focus_by_click allin "Expert restored alone"
  close_family "Expert restored alone"
  row_end
}

# The family minimised (the program withdraws the All-In area, which then leaves the manager), and
# the area activated as a pager does (wmctrl: the request, then a map of the window), the manager
# holding every map request meanwhile.
ask_activation_of_allin() {
  minimise_family
  swm mode map hold
  wmctrl -i -a "$allin_window"
  swm await map "$allin_window"
}

# --- The manager restores Expert first and gives it the keyboard, then answers the area's map and
# gives it the keyboard (compiz restores a family from its owner): the family comes back with the
# area in front, with the keys.
row_owned_activated_owner_first() {
  local expert_window allin_window
  row_start
  ask_activation_of_allin
  swm restore "$expert_window"
  swm focus "$expert_window"
  swm mode map auto
  swm map "$allin_window"
  expect_family_shown "the owner restored first"
  close_family "the owner restored first"
  row_end
}

# --- The manager answers the area's map first, then the program's map of Expert, and gives Expert
# the keyboard last: the family comes back with the area in front, with the keys.
row_owned_activated_area_first() {
  local expert_window allin_window
  row_start
  ask_activation_of_allin
  swm map "$allin_window"
  swm await map "$expert_window"
  swm mode map auto
  swm map "$expert_window"
  expect_family_shown "the area restored first"
  close_family "the area restored first"
  row_end
}

# --- The manager minimises the family as jwm does, the area first, its WM_STATE written Iconic,
# then a moment later its _NET_WM_STATE, then Expert, each step sent to the server before the next:
# the family stays minimised. Restored from Expert, it comes back whole.
row_minimised_records_apart() {
  local expert_window allin_window
  row_start
  open_family "before the minimise"
  swm_steps "hide $allin_window" "write-state $allin_window iconic" "pause 50" \
    "write-net $allin_window hidden" "minimise $expert_window"
  expect_family_minimised_then_restored "the area's records written apart"
}
# --- The user minimises Expert and the manager minimises Expert alone: the program takes the area
# along; restored from Expert, the family comes back whole.
row_minimised_owner_alone() {
  local expert_window allin_window
  row_start
  open_family "before the minimise"
  swm mode iconify window
  xdotool windowminimize "$expert_window"
  expect_family_minimised_then_restored "Expert minimised alone"
}
expect_family_minimised_then_restored() {
  wait_until "$E2E_PATIENCE" both_hidden || fail "$1: the family did not go"
  stays both_hidden || fail "$1: the family came back"
  swm activate "$expert_window"
  expect_family_shown "$1: Expert restored"
  focus_by_click allin "$1: Expert restored"
  close_family "$1: Expert restored"
  row_end
}

# --- The user goes to the other desktop and back with the family open: it goes and comes back
# whole.
row_desktop_switch() {
  local expert_window allin_window
  row_start
  open_family "before the desktop switch"
  swm switch 1
  wait_until "$E2E_PATIENCE" both_hidden || fail "the family stayed on the screen on desktop 1"
  stays both_hidden || fail "the family came back on desktop 1"
  swm switch 0
  expect_family_shown "back on desktop 0"
  focus_by_click allin "back on desktop 0"
  close_family "desktops switched"
  row_end
}

# --- Expert sent alone to the other desktop, as a pager asks and some managers do without its
# transients: the program sends the area after it; there the family is whole.
row_desktop_move_alone() {
  local expert_window allin_window
  row_start
  open_family "before the move"
  swm desktop "$expert_window" 1
  wait_until "$E2E_PATIENCE" hidden "$allin_window" || fail "the All-In area stayed on desktop 0 without Expert"
  stays hidden "$allin_window" || fail "the All-In area came back on desktop 0 without Expert"
  swm switch 1
  expect_family_shown "on desktop 1"
  focus_by_click allin "on desktop 1"
  close_family "on desktop 1"
  row_end
}

# --- The manager gives Expert the size of a tile, whatever its hints say: the program takes it and
# asks nothing back, and the window keeps it.
row_tile_size() {
  local expert_window
  row_start
  press start expert
  expect_window expert "Expert"
  expert_window=$(window_of "${WINDOW_TITLE[expert]}")
  expect_at_rest expert "Expert opened"
  swm size "$expert_window" 500x300
  tile_sized() { client_area_of "$expert_window" && ((WIDTH == 500 && HEIGHT == 300)); }
  wait_until "$E2E_PATIENCE" tile_sized || fail "Expert is ${WIDTH}x$HEIGHT, not the tile's 500x300"
  stays tile_sized || fail "Expert left the tile's size: ${WIDTH}x$HEIGHT"
  focus_by_click expert "Expert in its tile"
  xdotool key Escape
  row_end
}

# --- The manager exits with the family minimised and hands both back mapped on the root, their
# records left Iconic (jwm, xfwm4): the family is on the screen whole, the area in front with the
# keyboard.
row_wm_exit_family_minimised_mapped() {
  local expert_window allin_window
  row_start
  minimise_family
  swm exit mapped
  swm_ended
  expect_family_shown "the manager exited"
  close_family "the manager exited"
  row_end
}

# --- The manager exits with the family minimised and hands both back to the root as it held
# them, unmapped, their records left Iconic: with no manager to restore them the program shows the
# family whole, the area in front with the keyboard.
row_wm_exit_family_minimised_unmapped() {
  local expert_window allin_window
  row_start
  minimise_family
  swm exit unmapped
  swm_ended
  expect_family_shown "the manager exited"
  close_family "the manager exited"
  row_end
}

# --- The manager dies with the family minimised: the server hands back the windows it held,
# mapped; the family is whole, the area in front with the keyboard.
row_wm_killed_family_minimised() {
  local expert_window allin_window
  row_start
  minimise_family
  swm die
  swm_ended
  expect_family_shown "the manager died"
  close_family "the manager died"
  row_end
}

table_started=$SECONDS
for row in "${ROWS[@]}"; do
  if [[ -n ${OPEN[$row]:-} && -z ${E2E_SCENARIOS:-} ]]; then
    echo "OPEN: $row: ${OPEN[$row]}"
    continue
  fi
  started=$SECONDS
  "row_$row"
  echo "passed: $row ($((SECONDS - started)) s)"
done
echo "the table took $((SECONDS - table_started)) s"
echo "PASS"
