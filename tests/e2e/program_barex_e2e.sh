#!/usr/bin/env bash
# The real program on an X server without a window manager, where nothing but the program
# minimises its windows: another client unmaps a window and maps it again at once (as a window
# manager exiting hands its windows back), reparents it away and back, or only unmaps it, even the
# moment it is mapped; or other clients lie: an UnmapNotify of their own making for a window that
# stays mapped, a work area of 2147483647s on the root. Each time the window ends up on the screen
# with the keyboard, About works, and Esc in the start window ends the program with status 0 and
# silently. One run of the program per scenario.
#   program_barex_e2e.sh PROGRAM WORK_DIR
set -euo pipefail
here=$(dirname "$0")
source "$here/e2e_lib.sh"
source "$here/program_lib.sh"
source "$here/wm_lib.sh"  # its client_origin, which gives the size too
[[ -x ${E2E_OUTSIDE_CLIENT:-} ]] || fail "E2E_OUTSIDE_CLIENT names no program"
program_e2e_setup "$@"

SCENARIOS=(unmap_map_start unmap_map_about reparent_start reparent_about unmap_about unmap_about_at_map
  synthetic_unmap_start huge_work_area)

# E2E_SCENARIOS="name ..." runs only those, in that order.
[[ -z ${E2E_SCENARIOS:-} ]] || read -ra SCENARIOS <<<"$E2E_SCENARIOS"

x_window() { window_of "${WINDOW_TITLE[$1]}"; }
# About has the keyboard: Tab moves in it and Esc closes it.
about_takes_keys() {
  key_in about Tab
  key_in about Escape
  expect_no_window about "$1: Esc in About"
}

# --- The start window unmapped and mapped again in one batch, ten times. ---------------------------
scenario_unmap_map_start() {
  "$E2E_OUTSIDE_CLIENT" unmap-map "$(x_window start)" 10
  expect_window start "unmapped and mapped"
  open_about "after the unmaps"
  about_takes_keys "after the unmaps"
}

# --- The modal About unmapped and mapped again in one batch, ten times. ----------------------------
scenario_unmap_map_about() {
  open_about "before the unmaps"
  "$E2E_OUTSIDE_CLIENT" unmap-map "$(x_window about)" 10
  expect_window about "unmapped and mapped"
  about_takes_keys "after the unmaps"
}

# --- The start window reparented into another client's window and back. ----------------------------
scenario_reparent_start() {
  "$E2E_OUTSIDE_CLIENT" reparent "$(x_window start)"
  expect_window start "reparented and back"
  open_about "after the reparent"
  about_takes_keys "after the reparent"
}

scenario_reparent_about() {
  open_about "before the reparent"
  "$E2E_OUTSIDE_CLIENT" reparent "$(x_window about)"
  expect_window about "reparented and back"
  about_takes_keys "after the reparent"
}

# --- The modal About unmapped by another client for good: the program shows it, so it maps it
# again, as a window stays shown on this platform until its program hides it; the modal run
# waiting on it goes on, and the start window works once it is closed.
scenario_unmap_about() {
  open_about "before the unmap"
  xdotool windowunmap "$(x_window about)"
  expect_window about "after another client unmapped it"
  about_takes_keys "after the unmap"
  open_about "once more"
  about_takes_keys "once more"
}

# --- About unmapped by another client the moment it is mapped: the program shows it, so it maps
# it again, and it works. The unmap races the program's first steps with the window: several runs.
scenario_unmap_about_at_map() {
  local run unmapper
  for run in 1 2 3 4 5; do
    "$E2E_OUTSIDE_CLIENT" unmap-at-map >"$E2E_WORK/unmapper.out" &
    unmapper=$!
    wait_until "$E2E_PATIENCE" grep -q ready "$E2E_WORK/unmapper.out" || fail "the unmapping client did not start"
    press start about
    wait_until "$E2E_PATIENCE" eval '! kill -0 "$unmapper" 2>/dev/null' || fail "About was not unmapped at its map (run $run)"
    expect_window about "after another client unmapped it at its map (run $run)"
    about_takes_keys "after the unmap at its map (run $run)"
  done
  [[ ! -s $E2E_WORK/program.err ]] || fail "About unmapped at its map: the program wrote: $(cat "$E2E_WORK/program.err")"
}

# --- An UnmapNotify of another client's making for the start window, which stays mapped: the
# window still repaints (a click on Home site takes the dotted focus frame off Close, its focused
# button) and works.
scenario_synthetic_unmap_start() {
  local focused_ink opened
  wait_until "$E2E_PATIENCE" has_focus start || fail "the start window has no keyboard"
  focused_ink=$(close_ink)
  opened=$(opened_count)
  "$E2E_OUTSIDE_CLIENT" synthetic-unmap "$(x_window start)"
  window_up start || fail "the start window went with a false UnmapNotify"
  press start home
  wait_until "$E2E_PATIENCE" opened_count_is $((opened + 1)) || fail "Home site opened nothing after the false UnmapNotify"
  wait_until "$E2E_PATIENCE" eval '(($(close_ink) < focused_ink - 20))' ||
    fail "the start window did not repaint after a false UnmapNotify: Close's ink $focused_ink, now $(close_ink)"
  open_about "after the false UnmapNotify"
  about_takes_keys "after the false UnmapNotify"
}

# --- A work area of 2147483647s on the root: About opens whole on the screen, and works.
scenario_huge_work_area() {
  "$E2E_OUTSIDE_CLIENT" huge-workarea
  open_about "with a huge work area"
  client_origin "${WINDOW_TITLE[about]}"
  local screen_w screen_h
  read -r screen_w screen_h <<<"$(xdotool getdisplaygeometry)"
  ((X >= 0 && Y >= 0 && X + WIDTH <= screen_w && Y + HEIGHT <= screen_h)) ||
    fail "About is ${WIDTH}x$HEIGHT at $X,$Y: not whole on the ${screen_w}x$screen_h screen"
  about_takes_keys "with a huge work area"
}

for scenario in "${SCENARIOS[@]}"; do
  e2e_start_program "$E2E_WORK" "$PROGRAM"
  expect_window start "$scenario: the program started"
  "scenario_$scenario"
  key_in start Escape
  e2e_expect_clean_exit "$E2E_WORK"
  echo "passed: $scenario"
done
echo "PASS"
