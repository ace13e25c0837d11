#!/usr/bin/env bash
# The real program meeting faults of the machine it runs on: no X display, no xdg-open to open
# the home page with, and fonts missing (only a face unlike any the windows name, or no font at
# all). It must say what is wrong instead of crashing, or go on as well as it can.
#   program_faults_e2e.sh PROGRAM WORK_DIR
set -euo pipefail
here=$(dirname "$0")
source "$here/e2e_lib.sh"
source "$here/program_lib.sh"
program_e2e_setup "$@"

# Runs the program to its end with the environment changes $2..., output in $E2E_WORK/$1.*;
# sets STATUS.
run_to_end() {
  local name=$1
  shift
  STATUS=0
  env "$@" timeout 20 "$PROGRAM" >"$E2E_WORK/$name.out" 2>"$E2E_WORK/$name.err" || STATUS=$?
  [[ $STATUS -ne 124 ]] || fail "$name: the program did not end"
  ((STATUS < 128)) || fail "$name: the program died of signal $((STATUS - 128))"
}

# --- No display: a message naming the display on standard error, and failure. -------------------
unused_display=:9999
[[ ! -e /tmp/.X11-unix/X${unused_display#:} ]] || fail "display $unused_display is in use here"
for case in 'DISPLAY=|DISPLAY' "DISPLAY=$unused_display|\"$unused_display\""; do
  run_to_end nodisplay "${case%%|*}"
  [[ $STATUS -ne 0 ]] || fail "with ${case%%|*} the program ended with status 0"
  [[ $(wc -l <"$E2E_WORK/nodisplay.err") -eq 1 ]] && grep -qF "${case#*|}" "$E2E_WORK/nodisplay.err" ||
    fail "with ${case%%|*} the message is: '$(cat "$E2E_WORK/nodisplay.err")'"
  [[ ! -s $E2E_WORK/nodisplay.out ]] || fail "with ${case%%|*} the program wrote to standard output"
done

# The program's visible windows, by id, one a line.
visible_windows() { x_search --onlyvisible --name '' | sort; }
# The program's child processes, running or not yet reaped.
children() { ps -o pid= --ppid "$E2E_PROGRAM_PID" || true; }
# Clicks "Home site" in window $1, then About: once the About box is up the click has been
# handled, and it must have added no window and left no child process behind.
home_site_changes_nothing() {
  local before
  before=$(visible_windows)
  press "$1" home
  press "$1" about
  expect_window about "About after Home site in $1"
  [[ $(visible_windows) == "$(printf '%s\n' "$before" "$(window_of "${WINDOW_TITLE[about]}")" | sort)" ]] ||
    fail "Home site in $1 changed the windows: $(visible_windows | tr '\n' ' ')"
  [[ -z $(children) ]] || fail "Home site in $1 left processes: $(children | tr '\n' ' ')"
  key_in about Escape
  expect_no_window about "Esc in About"
}

# --- No xdg-open on PATH: "Home site" does nothing visible and the program goes on. --------------
mkdir -p "$E2E_WORK/empty-bin"
E2E_PROGRAM_PATH=$E2E_WORK/empty-bin
e2e_start_program "$E2E_WORK" "$PROGRAM"
expect_window start "the program started without xdg-open"
home_site_changes_nothing start
press start personal
expect_window personal "Personal mode without xdg-open"
home_site_changes_nothing personal
key_in personal Escape
e2e_expect_clean_exit "$E2E_WORK"
E2E_PROGRAM_PATH=

# --- Fonts missing. The program carries its own font configuration, which reads the system's by
# absolute path, so the system is stood in for by a root of our own (FONTCONFIG_SYSROOT): the
# system's configuration with DejaVu Sans as the only face, unlike every face the windows name.
fallback_fonts=/usr/share/fonts/truetype/dejavu
[[ -d $fallback_fonts ]] || { echo "SKIP: $fallback_fonts is not installed"; exit "$E2E_SKIP"; }
fallback_root=$E2E_WORK/fallback-root
mkdir -p "$fallback_root/etc" "$fallback_root$(dirname "$fallback_fonts")"
cp -r /etc/fonts "$fallback_root/etc/"
ln -s "$fallback_fonts" "$fallback_root$fallback_fonts"
FONTCONFIG_SYSROOT=$fallback_root e2e_start_program "$E2E_WORK" "$PROGRAM"
expect_window start "the program started with the fallback face"
press start personal
expect_window personal "Personal mode with the fallback face"
press personal card.A.s
press personal card.K.s
wait_until "$E2E_PATIENCE" eval 'measure personal 0 win && shows_text win' ||
  fail "no pre-flop value in the fallback face"
shoot fallback_face
key_in personal Tab  # the card just placed took the focus along, and Esc needs a focused control
key_in personal Escape
e2e_expect_clean_exit "$E2E_WORK"

# No font at all: no text can be drawn. The program may get as far as showing its window and be
# closed by Esc, or end with a message, but it must not crash, hang or fail silently.
mkdir -p "$E2E_WORK/empty-root"
FONTCONFIG_SYSROOT=$E2E_WORK/empty-root e2e_start_program "$E2E_WORK" "$PROGRAM"
if wait_until "$E2E_PATIENCE" eval 'program_exited || has_focus start' && ! program_exited; then
  xdotool key Escape
fi
wait_until "$E2E_PATIENCE" program_exited || fail "without fonts the program did not end"
status=0
wait "$E2E_PROGRAM_PID" || status=$?
E2E_PROGRAM_PID=
if ((status == 0)); then
  [[ ! -s $E2E_WORK/program.err ]] || fail "without fonts the program said: '$(cat "$E2E_WORK/program.err")'"
else
  ((status < 128)) || fail "without fonts the program died of signal $((status - 128))"
  [[ -s $E2E_WORK/program.err ]] && ! grep -q "Sanitizer" "$E2E_WORK/program.err" ||
    fail "without fonts the program ended with status $status and said: '$(cat "$E2E_WORK/program.err")'"
fi
echo "without fonts: status $status, $(grep -m1 . "$E2E_WORK/program.err" || true)"
echo "PASS"
