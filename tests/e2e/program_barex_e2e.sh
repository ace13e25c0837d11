#!/usr/bin/env bash
# The real program on an X server without a window manager, where nothing but the program
# minimises its windows: another client unmaps a window and maps it again at once (as a window
# manager exiting hands its windows back), reparents it away and back, or only unmaps it. Each
# time the window ends up on the screen with the keyboard, About works, and Esc in the start
# window ends the program with status 0 and silently. One run of the program per scenario.
#   program_barex_e2e.sh PROGRAM WORK_DIR
set -euo pipefail
here=$(dirname "$0")
source "$here/e2e_lib.sh"
source "$here/program_lib.sh"
[[ -x ${E2E_OUTSIDE_CLIENT:-} ]] || fail "E2E_OUTSIDE_CLIENT names no program"
program_e2e_setup "$@"

SCENARIOS=(unmap_map_start unmap_map_about reparent_start reparent_about unmap_about)

# E2E_SCENARIOS="name ..." runs only those, in that order.
[[ -z ${E2E_SCENARIOS:-} ]] || read -ra SCENARIOS <<<"$E2E_SCENARIOS"

x_window() { window_of "${WINDOW_TITLE[$1]}"; }
open_about() {
  press start about
  expect_window about "$1: About"
}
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

for scenario in "${SCENARIOS[@]}"; do
  e2e_start_program "$E2E_WORK" "$PROGRAM"
  expect_window start "$scenario: the program started"
  "scenario_$scenario"
  key_in start Escape
  e2e_expect_clean_exit "$E2E_WORK"
  echo "passed: $scenario"
done
echo "PASS"
