#!/usr/bin/env bash
# The real program under a real window manager, named as the third argument as wm_lib.sh knows
# it (the tests run openbox, xfwm4, i3, metacity, kwin, fluxbox, icewm, dwm and twm, and one
# scenario under awesome): one table of scenarios, each starting and ending with the start window
# alone on the screen, the last one closing every window through the window manager.
#   program_wm_e2e.sh PROGRAM WORK_DIR WINDOW_MANAGER
#
# Minimised and restored are the window manager's word: a quick minimise and restore leaves the
# program restored; a window owned by another comes back with its owner however the two were
# iconified, or activated from outside while its owner is minimised; a family taken off the screen
# with a desktop the user left comes back with it as it was; a window rolled up or made full
# screen is neither minimised nor resized back; a family minimised stays so through a window
# manager's restart or replacement; a modal window keeps the keyboard through a minimise, a
# window manager killed and started again or exiting for good, and an unmap by another client; a
# WM_STATE written by another client is no minimise; the program ends with status 0 and silently.
set -euo pipefail
here=$(dirname "$0")
source "$here/e2e_lib.sh"
source "$here/program_lib.sh"
source "$here/wm_lib.sh"
[[ $# -eq 3 ]] || fail "usage: program_wm_e2e.sh PROGRAM WORK_DIR WINDOW_MANAGER"
WM=$3
e2e_require_tools xwininfo xprop wmctrl
[[ -x ${E2E_OUTSIDE_CLIENT:-} ]] || fail "E2E_OUTSIDE_CLIENT names no program"
program_e2e_setup "$1" "$2"
wm_start_or_skip "$WM"

# The scenarios in the order they run, and those a window manager cannot do, with the reason.
SCENARIOS=(about_keeps_keyboard quick_minimise_restore minimise_stays owned_iconified_first
  minimise_with_owned_open owned_activated_owner_minimised about_minimised_opener_activated
  desktop_switch rolled_up full_screen outside_unmap iconic_record_from_outside wm_restart
  wm_restart_family_minimised wm_replaced_family_minimised wm_exit wm_exit_family_minimised
  destroyed_about close_through_wm)
# One row a reason: the scenarios, the window managers that cannot do them, and why ("%s" names
# the window manager).
declare -A CANNOT=()
read_manager_table CANNOT <<'TABLE'
about_keeps_keyboard quick_minimise_restore minimise_stays owned_iconified_first minimise_with_owned_open owned_activated_owner_minimised about_minimised_opener_activated wm_restart_family_minimised wm_replaced_family_minimised wm_exit_family_minimised|i3 dwm|%s has no minimised state: it ignores a request to iconify
owned_iconified_first about_minimised_opener_activated|xfwm4 metacity|%s does not minimise a window without a minimise box on its own
owned_iconified_first about_minimised_opener_activated about_keeps_keyboard quick_minimise_restore minimise_stays minimise_with_owned_open|icewm|icewm does not minimise a window whose hints offer no minimise function
owned_iconified_first about_minimised_opener_activated|kwin|kwin minimises a window that has an owner on the screen only with its owner
desktop_switch|i3 dwm twm|%s keeps no desktops of the extended hints: no pager can switch them
rolled_up|i3 dwm twm|%s does not roll windows up
rolled_up|icewm|icewm does not roll a window up at a pager's request
wm_replaced_family_minimised|fluxbox dwm twm|%s cannot take the screen over from a running window manager
full_screen|metacity|metacity does not make a window of a fixed size full screen
full_screen|twm|twm keeps no full-screen state: no pager can ask for one
owned_activated_owner_minimised|kwin|kwin leaves a window minimised that a pager activates while its owner is minimised
wm_restart_family_minimised|kwin|kwin started again shows the minimised windows its predecessor left, another program's too
wm_restart_family_minimised|metacity|metacity started again shows the minimised windows the server mapped when its predecessor died
wm_restart_family_minimised|twm|twm started again shows an owned window it finds on the screen while it keeps its owner minimised, another program's too
quick_minimise_restore|twm|twm restores by a map of the window, which does nothing while the minimise is still on its way
about_minimised_opener_activated|twm|twm answers no activation: the start window, which is not minimised, cannot be activated from outside
owned_activated_owner_minimised|twm|twm answers no _NET_ACTIVE_WINDOW: no pager can activate a window
close_through_wm|kwin|kwin does not close a window whose hints offer no close function, as About and the start window
close_through_wm|dwm twm|%s answers no _NET_CLOSE_WINDOW: no taskbar can close a window through it
TABLE

# E2E_SCENARIOS="name ..." runs only those, in that order.
[[ -z ${E2E_SCENARIOS:-} ]] || read -ra SCENARIOS <<<"$E2E_SCENARIOS"

# The X window of window $1 (a name from WINDOW_TITLE) whether it is on the screen or not.
any_window_of() { x_search --name "${WINDOW_TITLE[$1]}" | head -n1; }
# Window $1 on the screen, as the window manager records it and as the server maps it.
restored() { wm_state_of "$1" && [[ $WM_STATE_NOW == Normal ]] && viewable "$1"; }
# The window has come to rest: a window manager may animate a restore by moving the window in
# from its icon, and a click aimed at it on the way misses.
at_rest() {
  local before
  client_area_of "$1" || true
  before="$X $Y"
  e2e_sleep 0.1
  client_area_of "$1" || true
  [[ "$X $Y" == "$before" ]]
}
expect_restored() {
  wait_until "$E2E_PATIENCE" restored "$1" || fail "$2: the window is not restored ($(wm_state "$1"))"
  wait_until "$E2E_PATIENCE" at_rest "$1" || fail "$2: the restored window does not come to rest"
}
expect_clean_stderr() {
  [[ ! -s $E2E_WORK/program.err ]] || fail "$1: the program wrote to standard error: $(cat "$E2E_WORK/program.err")"
}
# Esc in Expert, which took the start window's place, ends the program silently; it starts again.
end_in_expert() {
  key_in expert Escape
  e2e_expect_clean_exit "$E2E_WORK"
  e2e_start_program "$E2E_WORK" "$PROGRAM"
  expect_window start "$1: the program started again"
}
# Expert opened from the start window, and its All-In area from Expert.
open_expert_allin() {
  press start expert
  expect_window expert "$1: Expert"
  press expert allin
  expect_window allin "$1: the All-In area"
  if wm_focus_follows_pointer; then
    client_origin "${WINDOW_TITLE[allin]}"
    xdotool mousemove "$((X + 10))" "$((Y + 10))"
  fi
  wait_until "$E2E_PATIENCE" has_focus allin || fail "$1: the All-In area did not get the keyboard"
}
# Expert and its All-In area opened, then Expert minimised from outside, the area going with it;
# sets the caller's expert_window and allin_window.
minimise_family() {
  open_expert_allin "before the minimise"
  expert_window=$(window_of "${WINDOW_TITLE[expert]}")
  allin_window=$(window_of "${WINDOW_TITLE[allin]}")
  xdotool windowminimize "$expert_window"
  wait_until "$E2E_PATIENCE" is_iconic "$expert_window" || fail "Expert was not minimised"
  wait_until "$E2E_PATIENCE" eval '! viewable "$allin_window"' || fail "the All-In area stayed on the screen"
}
# Window managers whose record of the stacking order is not the screen's: awesome names its
# windows in the order it raised them, and stacks a dialog's frame above its owner's whatever that
# order.
declare -A STACKING_RECORD_NOT_SCREENS=([awesome]=1)
# X window $1 viewable and stacked above X window $2: by the window manager's record of the
# stacking order (bottom first), or where it keeps none (twm) or none true to the screen by the
# order of their frames among the root's children (top first).
shown_above() {
  viewable "$1" || return 1
  local ids=() i above=-1 below=-1 upper lower
  [[ -n ${STACKING_RECORD_NOT_SCREENS[$WM]:-} ]] ||
    read -ra ids <<<"$(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | sed -n 's/.*# //p' | tr -d ,)"
  if ((${#ids[@]} > 0)); then
    for i in "${!ids[@]}"; do
      ((ids[i] != $1)) || above=$i
      ((ids[i] != $2)) || below=$i
    done
    ((above > below && below >= 0))
    return
  fi
  upper=$(printf '0x%x' "$(frame_of "$1")")
  lower=$(printf '0x%x' "$(frame_of "$2")")
  [[ $(xwininfo -root -children | awk -v a="$upper" -v b="$lower" '$1 == a || $1 == b {print $1; exit}') == "$upper" ]]
}
# X window $1 above X window $2 among the root's children (top first): the stacking with no
# window manager.
stacked_above() {
  local order
  order=$(xwininfo -root -children | awk -v a="$(printf '0x%x' "$1")" -v b="$(printf '0x%x' "$2")" \
    '$1 == a || $1 == b {print $1; exit}')
  [[ $order == "$(printf '0x%x' "$1")" ]]
}
# Esc in About closes it and gives the start window back; About opens and closes once more.
about_works() {
  key_in about Escape
  expect_no_window about "$1: Esc in About"
  open_about "$1, About again"
  key_in about Escape
  expect_no_window about "$1: Esc in About again"
}

# --- About in front; the program minimised and restored; About has the keyboard again. ------------
scenario_about_keeps_keyboard() {
  local start_window
  start_window=$(window_of "${WINDOW_TITLE[start]}")
  open_about "before the minimise"
  xdotool windowminimize "$start_window"
  wait_until "$E2E_PATIENCE" window_gone start || fail "the start window was not minimised"
  # What a taskbar does on a click: ask the window manager to activate the program's window.
  wm_restore "$start_window"
  expect_window start "restored"
  expect_window about "restored"
  wait_until "$E2E_PATIENCE" has_focus about ||
    fail "after the restore the keyboard is not in About but in $(xdotool getwindowfocus getwindowname 2>&1)"
  about_works "after the restore"
}

# --- A minimise and a restore asked for at once, again and again: the program ends up restored. --
scenario_quick_minimise_restore() {
  local start_window i
  start_window=$(window_of "${WINDOW_TITLE[start]}")
  for ((i = 1; i <= 5; i++)); do
    xdotool windowminimize "$start_window" "$(wm_restore_command)" "$start_window"
    expect_restored "$start_window" "minimise and restore $i"
    stays restored "$start_window" || fail "minimise and restore $i: the start window was minimised again"
  done
  open_about "after the quick minimises"
  about_works "after the quick minimises"
}

# --- About iconified before its owner, then the owner restored: About comes back with it. ---------
scenario_owned_iconified_first() {
  local start_window about_window
  start_window=$(window_of "${WINDOW_TITLE[start]}")
  open_about "before the minimises"
  about_window=$(window_of "${WINDOW_TITLE[about]}")
  xdotool windowminimize "$about_window"
  wait_until "$E2E_PATIENCE" window_gone about || fail "About was not minimised"
  # The window manager may have taken the whole group down with About.
  if window_up start; then
    xdotool windowminimize "$start_window"
    wait_until "$E2E_PATIENCE" window_gone start || fail "the start window was not minimised"
  fi
  wm_restore "$start_window"
  expect_window start "the owner restored"
  expect_window about "the owner restored"
  wait_until "$E2E_PATIENCE" has_focus about || fail "About came back without the keyboard"
  about_works "About back with its owner"
}

# --- The program minimised from the taskbar with its owned All-In area open, four times: the
# window manager iconifies the group, the area keeps its X window and comes back with its owner.
# Each minimise comes once the program has the keyboard back, as fast as a hand on a taskbar.
scenario_minimise_with_owned_open() {
  local start_window allin_window i
  start_window=$(window_of "${WINDOW_TITLE[start]}")
  press start allin
  expect_window allin "the All-In area"
  allin_window=$(window_of "${WINDOW_TITLE[allin]}")
  program_focused() { has_focus start || has_focus allin; }
  for ((i = 1; i <= 4; i++)); do
    # Back on the screen by the window manager's record, and the keyboard settled in the program.
    wait_until "$E2E_PATIENCE" restored "$start_window" || fail "minimise $i: the start window is not restored"
    wait_until "$E2E_PATIENCE" stays program_focused || fail "minimise $i: the program does not keep the keyboard"
    xdotool windowminimize "$start_window"
    wait_until "$E2E_PATIENCE" window_gone start || fail "minimise $i: the start window was not minimised"
    wait_until "$E2E_PATIENCE" window_gone allin || fail "minimise $i: the All-In area stayed on the screen"
    stays window_gone start || fail "minimise $i was undone"
    [[ $(any_window_of allin) == "$allin_window" ]] || fail "minimise $i: the All-In area lost its X window"
    wm_restore "$start_window"
    expect_window start "restore $i"
    expect_window allin "restore $i"
  done
  [[ $(window_of "${WINDOW_TITLE[allin]}") == "$allin_window" ]] || fail "the All-In area came back as another X window"
  press allin close
  expect_no_window allin "the All-In area's close button"
  stays window_up start ||
    fail "the start window went ($(wm_state "$start_window")) as the All-In area closed after the minimises"
}

# --- The start window minimised from outside stays minimised, by the window manager's record and
# on the screen, and comes back whole when restored.
scenario_minimise_stays() {
  local start_window
  start_window=$(window_of "${WINDOW_TITLE[start]}")
  xdotool windowminimize "$start_window"
  wait_until "$E2E_PATIENCE" is_iconic "$start_window" || fail "the start window was not minimised ($(wm_state "$start_window"))"
  wait_until "$E2E_PATIENCE" eval '! viewable "$start_window"' || fail "the minimised start window stayed on the screen"
  stays eval 'is_iconic "$start_window" && ! viewable "$start_window"' || fail "the minimise was undone"
  wm_restore "$start_window"
  expect_restored "$start_window" "the start window restored"
  open_about "after the restore"
  about_works "after the restore"
}

# --- The All-In area activated from outside (a pager) while its owner Expert is minimised: both
# come back, the area above Expert with the keyboard; Esc closes the area and Expert stays.
scenario_owned_activated_owner_minimised() {
  local expert_window allin_window
  minimise_family
  wmctrl -i -a "$allin_window"
  wait_until "$E2E_PATIENCE" restored "$expert_window" ||
    fail "the All-In area activated ($(wm_state "$allin_window"), $(viewable "$allin_window" && echo viewable || echo not viewable)): Expert is not restored ($(wm_state "$expert_window"))"
  wait_until "$E2E_PATIENCE" shown_above "$allin_window" "$expert_window" ||
    fail "the All-In area activated is not shown above Expert"
  wait_until "$E2E_PATIENCE" has_focus allin ||
    fail "the All-In area activated has no keyboard: it is in '$(xdotool getwindowfocus getwindowname 2>&1)'"
  xdotool key Escape
  expect_no_window allin "Esc in the activated All-In area"
  stays window_up expert ||
    fail "Expert went with the All-In area ($(wm_state "$expert_window"), $(viewable "$expert_window" && echo viewable || echo not viewable))"
  end_in_expert "the All-In area activated"
}

# --- The user goes to another desktop and back, three times, with Expert and its All-In area
# open: the window manager takes them off the screen with the desktop and brings them back as they
# were. The program neither takes that for a minimise nor maps its windows onto the other desktop,
# and the area works after.
on_desktop() { [[ $(xprop -root _NET_CURRENT_DESKTOP 2>/dev/null | sed -n 's/.*= //p') == "$1" ]]; }
family_off_screen() { ! viewable "$expert_window" && ! viewable "$allin_window"; }
scenario_desktop_switch() {
  local expert_window allin_window round
  open_expert_allin "before the desktop switch"
  expert_window=$(window_of "${WINDOW_TITLE[expert]}")
  allin_window=$(window_of "${WINDOW_TITLE[allin]}")
  wmctrl -n 2
  for round in 1 2 3; do
    wmctrl -s 1
    wait_until "$E2E_PATIENCE" on_desktop 1 || fail "round $round: $WM did not go to the second desktop"
    wait_until "$E2E_PATIENCE" family_off_screen || fail "round $round: the family stayed on the second desktop"
    # Twice as long as a look that stays: a window the program wrongly maps again comes after a wait.
    { stays family_off_screen && stays family_off_screen; } ||
      fail "round $round: the program brought its windows onto the second desktop"
    wmctrl -s 0
    wait_until "$E2E_PATIENCE" on_desktop 0 || fail "round $round: $WM did not go back to the first desktop"
    expect_restored "$expert_window" "round $round: Expert back with its desktop"
    wait_until "$E2E_PATIENCE" shown_above "$allin_window" "$expert_window" ||
      fail "round $round: the All-In area is not back above Expert"
  done
  # Which window of the desktop gets the keyboard back is the window manager's choice; a click
  # in the area gives it the area.
  click_at allin 4 4
  wait_until "$E2E_PATIENCE" has_focus allin ||
    fail "a click in the All-In area back left the keyboard in '$(xdotool getwindowfocus getwindowname 2>&1)'"
  xdotool key Escape
  expect_no_window allin "Esc in the All-In area back from the desktop switch"
  stays window_up expert || fail "Expert went with the All-In area"
  expect_clean_stderr "desktops switched"
  end_in_expert "desktops switched"
}

# --- Expert rolled up into its title bar and down again, then the All-In area: a rolled-up window
# is on the screen, not minimised, so the area stays on the screen with Expert rolled up and each
# works after.
rolled_up() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_SHADED; }
rolled_down() { ! rolled_up "$1" && viewable "$1"; }
roll() {
  wmctrl -i -r "$1" -b "$2,shaded"
  if [[ $2 == add ]]; then
    wait_until "$E2E_PATIENCE" rolled_up "$1" || fail "$WM did not roll the window up"
  else
    wait_until "$E2E_PATIENCE" rolled_down "$1" || fail "$WM did not roll the window down"
  fi
}
scenario_rolled_up() {
  local expert_window allin_window
  open_expert_allin "before Expert was rolled up"
  expert_window=$(window_of "${WINDOW_TITLE[expert]}")
  allin_window=$(window_of "${WINDOW_TITLE[allin]}")
  roll "$expert_window" add
  stays viewable "$allin_window" || fail "the All-In area left the screen with Expert rolled up"
  roll "$expert_window" remove
  roll "$allin_window" add
  roll "$allin_window" remove
  stays viewable "$allin_window" || fail "the All-In area rolled down left the screen"
  click_at allin 4 4
  wait_until "$E2E_PATIENCE" has_focus allin ||
    fail "a click in the All-In area rolled down left the keyboard in '$(xdotool getwindowfocus getwindowname 2>&1)'"
  xdotool key Escape
  expect_no_window allin "Esc in the All-In area rolled down"
  stays window_up expert || fail "Expert went with the All-In area"
  expect_clean_stderr "windows rolled up and down"
  end_in_expert "windows rolled up and down"
}

# --- Expert made full screen at the user's word and back. Some window managers give it the whole
# screen against its size hints: it keeps that size, painted whole, and takes its own back with
# the window manager. The others keep it to its size. The All-In area works after.
declare -A SIZES_FULL_SCREEN=([xfwm4]=1 [i3]=1 [kwin]=1 [fluxbox]=1 [icewm]=1 [dwm]=1)
expert_size() {
  client_origin "${WINDOW_TITLE[expert]}"
  echo "${WIDTH}x$HEIGHT"
}
full_screen() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_FULLSCREEN; }
sized_other_than() { [[ $(expert_size) != "$1" ]]; }
sized_as() { [[ $(expert_size) == "$1" ]]; }
# The bottom-right corner of window $1's client area, out of the template's reach in a window
# grown past it, shows the dialog's face (212 208 200).
corner_painted() {
  local X Y WIDTH HEIGHT
  client_origin "${WINDOW_TITLE[$1]}"
  [[ $(convert x:root -crop "16x16+$((X + WIDTH - 20))+$((Y + HEIGHT - 20))" -resize '1x1!'     -format '%[fx:int(255*r+0.5)] %[fx:int(255*g+0.5)] %[fx:int(255*b+0.5)]' info:) == "212 208 200" ]]
}
scenario_full_screen() {
  local expert_window own
  press start expert
  expect_window expert "Expert before it was made full screen"
  expert_window=$(window_of "${WINDOW_TITLE[expert]}")
  own=$(expert_size)
  wmctrl -i -r "$expert_window" -b add,fullscreen
  wait_until "$E2E_PATIENCE" full_screen "$expert_window" || fail "$WM did not make Expert full screen"
  if [[ -n ${SIZES_FULL_SCREEN[$WM]:-} ]]; then
    wait_until "$E2E_PATIENCE" sized_other_than "$own" || fail "$WM did not give Expert the screen"
    stays sized_other_than "$own" || fail "Expert full screen took its own size back"
    wait_until "$E2E_PATIENCE" corner_painted expert || fail "Expert full screen ($(expert_size)) is not painted whole"
  else
    stays sized_as "$own" || fail "Expert full screen is $(expert_size), not its own $own"
  fi
  wmctrl -i -r "$expert_window" -b remove,fullscreen
  wait_until "$E2E_PATIENCE" sized_as "$own" || fail "Expert back from full screen is $(expert_size), not $own"
  press expert allin
  expect_window allin "the All-In area after the full screen"
  key_in allin Escape
  expect_no_window allin "Esc in the All-In area after the full screen"
  expect_clean_stderr "Expert made full screen and back"
  end_in_expert "Expert made full screen and back"
}

# --- About minimised from outside, then its opener activated: About comes back with the keyboard
# and nothing is written to standard error.
scenario_about_minimised_opener_activated() {
  local start_window
  start_window=$(window_of "${WINDOW_TITLE[start]}")
  open_about "before the minimise"
  xdotool windowminimize "$(window_of "${WINDOW_TITLE[about]}")"
  wait_until "$E2E_PATIENCE" window_gone about || fail "About was not minimised"
  wm_restore "$start_window"
  expect_window about "its opener activated"
  wait_until "$E2E_PATIENCE" has_focus about ||
    fail "About is back without the keyboard: it is in '$(xdotool getwindowfocus getwindowname 2>&1)'"
  about_works "About back with its opener"
  expect_clean_stderr "About minimised and its opener activated"
}

# --- Another client writes a WM_STATE of Iconic on the shown start window, as only a window
# manager should: the window stays usable, to clicks and keys. The record is put back to Normal, as
# the window manager keeps it for a shown window: one started later (twm) would take the forged
# one for its predecessor's and minimise the window.
scenario_iconic_record_from_outside() {
  local start_window
  start_window=$(window_of "${WINDOW_TITLE[start]}")
  "$E2E_OUTSIDE_CLIENT" iconic "$start_window"
  window_up start || fail "the start window went with a record written by another client"
  open_about "after the record"
  about_works "after the record"
  stays window_up start || fail "the start window went after the record"
  expect_clean_stderr "a WM_STATE written by another client"
  "$E2E_OUTSIDE_CLIENT" normal "$start_window"
}

# --- About unmapped by another client: a window the program shows stays shown. ---------------------
scenario_outside_unmap() {
  open_about "before the unmap"
  xdotool windowunmap "$(window_of "${WINDOW_TITLE[about]}")"
  expect_window about "after another client unmapped it"
  wait_until "$E2E_PATIENCE" has_focus about || fail "About came back without the keyboard"
  about_works "after the unmap"
}

# --- The window manager killed as by a crash and started again with About open: About stays on
# the screen, keeps working, and the start window works after it closes; nothing on stderr.
scenario_wm_restart() {
  local about_window frames
  open_about "before the window manager was killed"
  about_window=$(window_of "${WINDOW_TITLE[about]}")
  frames=$(frames_window "$about_window")
  wm_kill
  # Handed back to the root, About stays on the screen and takes the keyboard back by itself.
  wait_until "$E2E_PATIENCE" has_focus about || fail "About did not keep the keyboard when the window manager died"
  window_up about || fail "About went with the window manager"
  # The keyboard nowhere as the window manager starts, as X leaves it when the window that has it
  # is reparented before the manager reads it: About, in front, still gets it back.
  xdotool windowfocus "$(xwininfo -root | awk '/Window id:/ {print $4}')"
  wm_start "$WM"
  expect_window about "after the window manager started again"
  expect_framed_again "$about_window" "$frames"
  wait_until "$E2E_PATIENCE" has_focus about || fail "About did not get the keyboard back after the restart"
  about_works "after the window manager's restart"
  expect_clean_stderr "the window manager killed and started again"
}

# --- The window manager killed and started again while Expert and its All-In area are minimised:
# the area stays off the screen while Expert is minimised; Expert restored brings the area back
# above it, and the area's close button closes it.
scenario_wm_restart_family_minimised() {
  local expert_window allin_window frames
  minimise_family
  frames=$(frames_window "$expert_window")
  wm_kill
  wm_start "$WM"
  expect_framed_again "$expert_window" "$frames"
  wait_until "$E2E_PATIENCE" is_iconic "$expert_window" || fail "Expert is not minimised after the restart"
  stays eval '! viewable "$allin_window"' || fail "the All-In area came back ($(wm_state "$allin_window")) while Expert is minimised"
  wm_restore "$expert_window"
  expect_restored "$expert_window" "Expert restored after the restart"
  wait_until "$E2E_PATIENCE" shown_above "$allin_window" "$expert_window" ||
    fail "the All-In area did not come back above Expert"
  press allin close
  expect_no_window allin "the All-In area's close button after the restart"
  expect_clean_stderr "the window manager restarted with a family minimised"
  end_in_expert "the window manager restarted with a family minimised"
}

# --- The window manager replaced in place (its --replace) while Expert and its All-In area are
# minimised. Where the new one keeps Expert minimised, the area stays off the screen until Expert
# is restored from the taskbar; where it shows the windows it finds (kwin, and metacity and icewm
# now and then), the family comes back whole. Either way the area is in front of Expert and its
# close button works. The old manager hands the windows back to the root as it goes, Expert's
# WM_STATE still Iconic; a restore asked before the new one has framed Expert reaches no manager
# that knows the window, and is lost.
expert_settled() { is_iconic "$expert_window" || restored "$expert_window"; }
scenario_wm_replaced_family_minimised() {
  local expert_window allin_window frames
  minimise_family
  frames=$(frames_window "$expert_window")
  wm_replace
  expect_framed_again "$expert_window" "$frames"
  wait_until "$E2E_PATIENCE" expert_settled || fail "Expert is neither minimised nor shown after the replacement"
  if is_iconic "$expert_window"; then
    stays eval '! viewable "$allin_window"' ||
      fail "the All-In area came back ($(wm_state "$allin_window")) while Expert is minimised"
    wm_restore "$expert_window"
  fi
  expect_restored "$expert_window" "Expert after the replacement"
  wait_until "$E2E_PATIENCE" shown_above "$allin_window" "$expert_window" ||
    fail "the All-In area did not come back above Expert"
  press allin close
  expect_no_window allin "the All-In area's close button after the replacement"
  expect_clean_stderr "the window manager replaced with a family minimised"
  end_in_expert "the window manager replaced with a family minimised"
}

# --- The window manager exits with no successor while About is open: a click in About gives it
# the keyboard and Esc closes it. The window manager is started again for what follows.
scenario_wm_exit() {
  open_about "before the window manager exited"
  wm_stop
  wait_until "$E2E_PATIENCE" wm_gone || fail "$WM still holds the screen after it was asked to end"
  expect_window about "the window manager gone"
  press about text
  wait_until "$E2E_PATIENCE" has_focus about ||
    fail "a click in About left the keyboard in '$(xdotool getwindowfocus getwindowname 2>&1)'"
  xdotool key Escape
  expect_no_window about "Esc in About with no window manager"
  wm_start "$WM"
  # Taken over, each window is unmapped for a moment as it is put into a frame.
  wait_until "$E2E_PATIENCE" wm_running || fail "$WM did not start again"
  expect_window start "the window manager started again"
  open_about "the window manager started again"
  about_works "the window manager started again"
  expect_clean_stderr "the window manager exited"
}

# --- The window manager exits for good with Expert and its All-In area minimised. Expert comes
# back on the screen: some window managers map what they held as they exit, the server maps the
# rest. The family comes back whole, by itself where the window manager restored Expert on its
# way out, else at a click in Expert, which the program keeps minimised for a successor to take
# over so. Either way Expert clicked has the keyboard, the area in front of it.
scenario_wm_exit_family_minimised() {
  local expert_window allin_window
  minimise_family
  wm_stop
  wait_until "$E2E_PATIENCE" wm_gone || fail "$WM still holds the screen after it was asked to end"
  wait_until "$E2E_PATIENCE" viewable "$expert_window" || fail "Expert did not come back on the screen"
  click_at expert 4 4
  wait_until "$E2E_PATIENCE" viewable "$allin_window" || fail "a click in Expert did not bring the All-In area back"
  wait_until "$E2E_PATIENCE" has_focus expert ||
    fail "Expert clicked has not the keyboard: '$(xdotool getwindowfocus getwindowname 2>&1)' has"
  wait_until "$E2E_PATIENCE" stacked_above "$allin_window" "$expert_window" ||
    fail "the All-In area came back under Expert"
  press allin close
  expect_no_window allin "the All-In area's close button with no window manager"
  wait_until "$E2E_PATIENCE" has_focus expert || fail "Expert did not get the keyboard back from the All-In area"
  wm_start "$WM"
  wait_until "$E2E_PATIENCE" wm_running || fail "$WM did not start again"
  expect_restored "$expert_window" "Expert as $WM took it over"
  click_at expert 4 4
  wait_until "$E2E_PATIENCE" has_focus expert || fail "a click in Expert as $WM started again did not give it the keyboard"
  expect_clean_stderr "the window manager exited with a family minimised"
  end_in_expert "the window manager exited with a family minimised"
}

# --- About destroyed by another client while the window manager frames it: each time it closes as
# by its close box, and no error of the requests on their way to it reaches standard error. The
# long run under openbox; a shorter one elsewhere keeps the whole table within minutes.
scenario_destroyed_about() {
  local i closes=6 at_map=2
  [[ $WM != openbox ]] || { closes=20; at_map=5; }
  for ((i = 1; i <= closes; i++)); do
    press start about
    expect_window about "About, opening $i"
    xdotool windowclose "$(window_of "${WINDOW_TITLE[about]}")"
    expect_no_window about "About destroyed, opening $i"
  done
  for ((i = 1; i <= at_map; i++)); do
    destroy_at_map about
    press start about
    expect_destroyed "About at its map, opening $i"
    expect_no_window about "About destroyed at its map, opening $i"
  done
  expect_clean_stderr "destroyed About boxes"
}

# --- Every window closed through the window manager (its close box sends WM_DELETE_WINDOW); the
# process ends as soon as its last window is gone, with status 0 and silently.
scenario_close_through_wm() {
  local window
  for window in about allin; do
    press start "$window"
    expect_window "$window" "$window opened"
    "$E2E_OUTSIDE_CLIENT" close "$(window_of "${WINDOW_TITLE[$window]}")"
    expect_no_window "$window" "$window closed through the window manager"
  done
  "$E2E_OUTSIDE_CLIENT" close "$(window_of "${WINDOW_TITLE[start]}")"
  wait_until "$E2E_PATIENCE" window_gone start || fail "the window manager's close did not close the start window"
  local gone_ns
  gone_ns=$(date +%s%N)
  wait_until "$E2E_PATIENCE" program_exited || fail "the program did not end"
  echo "last window gone to process end: $((($(date +%s%N) - gone_ns) / 1000000)) ms"
  e2e_expect_clean_exit "$E2E_WORK"
}

e2e_start_program "$E2E_WORK" "$PROGRAM"
expect_window start "the program started"

for scenario in "${SCENARIOS[@]}"; do
  reason=${CANNOT[$scenario.$WM]:-}
  if [[ -n $reason ]]; then
    echo "skipped under $WM: $scenario: $reason"
    continue
  fi
  started=$SECONDS
  "scenario_$scenario"
  echo "passed under $WM: $scenario ($((SECONDS - started)) s)"
done
echo "PASS"
