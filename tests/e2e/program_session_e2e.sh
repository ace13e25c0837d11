#!/usr/bin/env bash
# One session of the real program through its windows, for a memory checker to watch: start,
# Personal mode, a flop, Expert, back to Personal, Statistics (both windows), Expert again with
# its All-In area, About, and Esc in the Expert window, which ends the program with the All-In
# area still open. The session passes only when the program ends with status 0 and writes
# nothing to standard error.
#   program_session_e2e.sh PROGRAM WORK_DIR [CHECKER ARGS...]
# Without a checker the program watches itself when it is built with the sanitizers
# (LeakSanitizer reports at exit). With one, e.g. valgrind, the program runs under it and the
# checker's own log ($WORK_DIR/checker.log) must stay empty.
set -euo pipefail
here=$(dirname "$0")
source "$here/e2e_lib.sh"
source "$here/program_lib.sh"
program_e2e_setup "$1" "$2"
shift 2
checker_log=$E2E_WORK/checker.log
if (($#)); then
  command -v "$1" >/dev/null 2>&1 || { echo "SKIP: $1 is not installed"; exit "$E2E_SKIP"; }
  E2E_LAUNCHER=("$@" "--log-file=$checker_log")
  E2E_PATIENCE=120
fi

combination_shown() { measure personal 0 combination && shows_text combination; }

start_s=$SECONDS
e2e_start_program "$E2E_WORK" "$PROGRAM"
expect_window start "the program started"
echo "start to window: $((SECONDS - start_s)) s"
press start personal
expect_window personal "Personal mode"
for card in 10.h J.h Q.h K.h A.h; do press personal "card.$card"; done
wait_until "$E2E_PATIENCE" combination_shown || fail "the flop shows no combination"
press personal expert
expect_window expert "Expert"
press expert personal
expect_window personal "Personal"
press personal statistics
expect_window casino "Statistics"
press casino players
expect_window players "Players"
key_in players Escape
expect_no_window players "Esc"
press personal expert
expect_window expert "Expert"
press expert allin
expect_window allin "All-In"
press expert about
expect_window about "About"
key_in about Escape
expect_no_window about "Esc"
window_up allin || fail "the All-In area went with the About box"
key_in expert Escape
wait_until "$E2E_PATIENCE" program_exited || fail "Esc in the Expert window did not end the program"
echo "session: $((SECONDS - start_s)) s"
if [[ -s $checker_log ]]; then
  cat "$checker_log" >&2
  fail "the checker reported errors"
fi
e2e_expect_clean_exit "$E2E_WORK"
echo "PASS"
