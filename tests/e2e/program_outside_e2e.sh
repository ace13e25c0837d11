#!/usr/bin/env bash
# The real program and other clients of its X server: a window of the program destroyed by
# another client, at any moment (even the moment it is mapped, before its first paint, in the
# middle of its painting, together with its owner, as Esc is pressed in it, or minimised), counts
# as closed by its close box and silently; the connection killed ends the program with a message,
# and "Home site" with an opener that never returns leaves no thread and no child. The racy cases
# run many times each: one run in a few shows the faults they look for.
#   program_outside_e2e.sh PROGRAM WORK_DIR
set -euo pipefail
here=$(dirname "$0")
source "$here/e2e_lib.sh"
source "$here/program_lib.sh"
source "$here/wm_lib.sh"
program_e2e_setup "$@"

program_alive() { kill -0 "$E2E_PROGRAM_PID" 2>/dev/null; }
# Destroys window $1 (a name from WINDOW_TITLE) the way a script or a session manager does.
destroy_window() {
  local id
  id=$(window_of "${WINDOW_TITLE[$1]}")
  [[ -n $id ]] || fail "no window '$1' to destroy"
  xdotool windowclose "$id"
}
# Destroys windows $@ (names from WINDOW_TITLE), shown or not, in this order and in one batch that
# no request of the program's comes between, so that the program reads the destroys together.
destroy_now() {
  local name titles=()
  for name in "$@"; do titles+=("${WINDOW_TITLE[$name]}"); done
  "$E2E_DESTROY_AT_MAP" --now "${titles[@]}" >"$E2E_WORK/destroyer.out" || fail "could not destroy $*"
}
expect_silence() { [[ ! -s $E2E_WORK/program.err ]] || fail "$1: the program wrote: $(cat "$E2E_WORK/program.err")"; }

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

# --- All-In destroyed at its map or in the middle of its first paints, later and later: the toolkit's
# text drawing, shared by all windows, still aims at the destroyed window's back buffer, and the
# program's next text (in the start window) must not make the server refuse a request.
for delay in 0 0 0 0 0 1 1 2 2 3 4 5 6 8 10 12 15 20 25 30; do
  destroy_at_map allin 1 "$delay"
  press start allin
  expect_destroyed "All-In destroyed ${delay} ms after its map"
  expect_no_window allin "All-In destroyed ${delay} ms after its map"
done
window_up start || fail "All-In destroyed while painting: the start window went too"
expect_silence "All-In destroyed while painting"

# --- The Players window, which the Statistics window hands over to, destroyed at its map: the
# chain ends, as by Players' close box, and the start window works on.
for run in $(seq 1 10); do
  press start statistics
  expect_window casino "Statistics in the start window (run $run)"
  destroy_at_map players
  press casino players
  expect_destroyed "Players, run $run"
  expect_no_window players "Players destroyed at its map (run $run)"
  expect_no_window casino "Players destroyed at its map (run $run)"
done
expect_silence "Players destroyed at its map"

# --- Esc pressed in About as another client destroys it: the key goes first, the destroy after it
# by a little more each time, so that the program reads the two together, or handles the key
# (and hides the window) before it has read the destroy the server has already made.
for gap in 0 200 400 600 800 1000 1500 2000 3000 5000; do
  press start about
  expect_window about "About in the start window (gap $gap us)"
  wait_until "$E2E_PATIENCE" has_focus about || fail "About did not get the keyboard focus"
  "$E2E_DESTROY_AT_MAP" --now --key Escape --gap "$gap" "${WINDOW_TITLE[about]}" >"$E2E_WORK/destroyer.out"
  expect_no_window about "Esc in About as it was destroyed (gap $gap us)"
done
window_up start || fail "Esc in About as it was destroyed: the start window went"
expect_silence "Esc in About as it was destroyed"

# --- "Home site" with an opener that never returns (as one waiting for the browser it started):
# the clicks add no thread and no child process to the program, and every opener runs.
threads() { find "/proc/$E2E_PROGRAM_PID/task" -mindepth 1 -maxdepth 1 | wc -l; }
children() { { ps -o pid= --ppid "$E2E_PROGRAM_PID" || true; } | wc -l; }
openers_started() { [[ -e $E2E_WORK/openers ]] && (($(wc -l <"$E2E_WORK/openers") == $1)); }
stop_openers() { [[ ! -e $E2E_WORK/openers ]] || xargs -r kill <"$E2E_WORK/openers" 2>/dev/null || true; }
trap 'stop_openers; wm_cleanup' EXIT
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

# --- The start window and the Statistics window it runs modally destroyed in one batch, in either
# order: each closes as by its close box (the owned one first, or the modal run would keep its
# owner from closing), the owned one does not come back, and the program ends with status 0 and
# silently. The destroys may reach the program in one read or in two.
for run in $(seq 1 5); do
  for order in 'start casino' 'casino start'; do
    e2e_start_program "$E2E_WORK" "$PROGRAM"
    expect_window start "the program started (run $run)"
    press start statistics
    expect_window casino "Statistics in the start window (run $run)"
    # shellcheck disable=SC2086  # two names
    destroy_now $order
    e2e_expect_clean_exit "$E2E_WORK"
  done
done

# --- Under a window manager: the start window minimised, then destroyed by another client. It
# closes as by its close box without being restored first: the program makes no new window on
# its way out.
if wm_installed openbox; then
  wm_start openbox
  for run in 1 2; do
    e2e_start_program "$E2E_WORK" "$PROGRAM"
    expect_window start "the program started under openbox (run $run)"
    start_window=$(window_of "${WINDOW_TITLE[start]}")
    xdotool windowminimize "$start_window"
    expect_no_window start "the start window minimised (run $run)"
    # The window manager's record of the minimise reaches the program before the destroy, which
    # the server sends after it.
    wait_until "$E2E_PATIENCE" eval '[[ $(wm_state "$start_window") == Iconic ]]' ||
      fail "openbox recorded no minimise (run $run)"
    "$E2E_DESTROY_AT_MAP" --now --watch 1000 "${WINDOW_TITLE[start]}" >"$E2E_WORK/destroyer.out" ||
      fail "could not destroy the minimised start window"
    ! grep -q created "$E2E_WORK/destroyer.out" ||
      fail "the minimised start window destroyed: the program made a new window (run $run)"
    e2e_expect_clean_exit "$E2E_WORK"
  done
  wm_stop
else
  echo "openbox is not installed: the minimised window is not tried"
fi
echo "PASS"
