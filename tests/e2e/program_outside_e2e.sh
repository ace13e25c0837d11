#!/usr/bin/env bash
# The real program and other clients of its X server: a window of the program destroyed by
# another client, at any moment (even the moment it is mapped, before its first paint), counts as
# closed by its close box and silently; the connection killed ends the program with a message,
# and "Home site" with an opener that never returns leaves no thread and no child.
#   program_outside_e2e.sh PROGRAM WORK_DIR
set -euo pipefail
here=$(dirname "$0")
source "$here/e2e_lib.sh"
source "$here/program_lib.sh"
program_e2e_setup "$@"

program_alive() { kill -0 "$E2E_PROGRAM_PID" 2>/dev/null; }
# Destroys window $1 (a name from WINDOW_TITLE) the way a window manager's "kill" or a script does.
destroy_window() {
  local id
  id=$(window_of "${WINDOW_TITLE[$1]}")
  [[ -n $id ]] || fail "no window '$1' to destroy"
  xdotool windowclose "$id"
}

# --- The start window destroyed the moment it is mapped, before the program has drawn anything:
# as its close box, the program ends with status 0 and silently.
for run in 1 2 3; do
  destroy_at_map start
  e2e_start_program "$E2E_WORK" "$PROGRAM"
  expect_destroyed "start window, run $run"
  e2e_expect_clean_exit "$E2E_WORK"
done

e2e_start_program "$E2E_WORK" "$PROGRAM"
expect_window start "the program started"

# --- Later windows destroyed the moment they are mapped: each closes as by its close box and the
# start window works on.
for window in about allin; do
  destroy_at_map "$window"
  press start "$window"
  expect_destroyed "$window"
  expect_no_window "$window" "$window destroyed at its map"
  program_alive || fail "$window destroyed at its map: the program ended"
  window_up start || fail "$window destroyed at its map: the start window went too"
done

# --- Windows opened from the start window, destroyed: each closes as by its close box, and the
# start window takes input again (the same window opens once more and closes by Esc or its button).
for case in 'about about Escape' 'statistics casino Escape' 'allin allin close'; do
  read -r button window closer <<<"$case"
  press start "$button"
  expect_window "$window" "$button in the start window"
  destroy_window "$window"
  expect_no_window "$window" "$window destroyed"
  program_alive || fail "$window destroyed: the program ended"
  window_up start || fail "$window destroyed: the start window went too"
  press start "$button"
  expect_window "$window" "$button in the start window after $window was destroyed"
  if [[ $closer == Escape ]]; then key_in "$window" Escape; else press "$window" "$closer"; fi
  expect_no_window "$window" "$closer in $window"
done

# --- The start window destroyed while its modal About box is open: the disabled window does not
# close, so it comes back; once About is closed it works as before.
press start about
expect_window about "About"
old_start=$(window_of "${WINDOW_TITLE[start]}")
start_came_back() {
  local id
  id=$(window_of "${WINDOW_TITLE[start]}")
  [[ -n $id && $id != "$old_start" ]]
}
destroy_window start
wait_until "$E2E_PATIENCE" start_came_back ||
  fail "the start window destroyed under About did not come back"
window_up about || fail "the start window destroyed under About closed About"
key_in about Escape
expect_no_window about "Esc in About"
press start about
expect_window about "About in the start window that came back"
key_in about Escape
expect_no_window about "Esc in About"

# --- "Home site" with an opener that never returns (as one waiting for the browser it started):
# the clicks add no thread and no child process to the program, and every opener runs.
threads() { find "/proc/$E2E_PROGRAM_PID/task" -mindepth 1 -maxdepth 1 | wc -l; }
children() { { ps -o pid= --ppid "$E2E_PROGRAM_PID" || true; } | wc -l; }
openers_started() { [[ -e $E2E_WORK/openers ]] && (($(wc -l <"$E2E_WORK/openers") == $1)); }
stop_openers() { [[ ! -e $E2E_WORK/openers ]] || xargs -r kill <"$E2E_WORK/openers" 2>/dev/null || true; }
trap 'stop_openers; e2e_cleanup' EXIT
cat >"$E2E_STUB_PATH/xdg-open" <<STUB
#!/bin/sh
echo \$\$ >>"$E2E_WORK/openers"
exec sleep 600
STUB
clicks=20
threads_before=$(threads)
children_before=$(children)
for ((i = 1; i <= clicks; i++)); do
  press start home
  wait_until "$E2E_PATIENCE" openers_started "$i" || fail "Home site click $i started no opener"
done
[[ $(threads) -eq $threads_before && $(children) -eq $children_before ]] ||
  fail "after $clicks Home site clicks: $(threads) threads (was $threads_before), $(children) children (was $children_before)"
while read -r opener; do
  [[ $(ps -o ppid= -p "$opener") -ne $E2E_PROGRAM_PID ]] || fail "opener $opener is a child of the program"
done <"$E2E_WORK/openers"
stop_openers

# --- The start window destroyed: as its close box, the program ends with status 0 and silently.
destroy_window start
e2e_expect_clean_exit "$E2E_WORK"

# --- The connection killed by another client: the program ends with status 1 and says so.
e2e_start_program "$E2E_WORK" "$PROGRAM"
expect_window start "the program started again"
xdotool windowkill "$(window_of "${WINDOW_TITLE[start]}")"
wait_until "$E2E_PATIENCE" eval '! program_alive' || fail "the program outlived its connection"
status=0
wait "$E2E_PROGRAM_PID" || status=$?
E2E_PROGRAM_PID=
[[ $status -eq 1 && -s $E2E_WORK/program.err ]] ||
  fail "with its connection killed the program ended with status $status: '$(cat "$E2E_WORK/program.err")'"
echo "PASS"
