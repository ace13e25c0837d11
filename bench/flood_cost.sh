#!/usr/bin/env bash
# What the program asks the X server while another client floods one of its windows' records, and
# what its start costs in round trips, in one run under Xvfb and openbox (or the window manager
# FLOOD_WM names), building nothing:
#   1. Expert opened from the start window; another client (tests/e2e/outside_client) rewrites
#      Expert's _NET_WM_STATE CHANGES times (2,000 by default) over 2 s, every rewrite a change
#      the program hears of: the requests the program sent from the flood's start until it went
#      quiet, by kind, and among them the questions about windows (QueryTree,
#      GetWindowAttributes, GetGeometry, TranslateCoordinates, GetInputFocus, and the empty
#      property appends made only to wait for the server's time);
#   2. RUNS times (3 by default) the program's start, and that of bench/bare_window (an empty
#      FLTK window of the start window's size, built as the program is): the round trips (the
#      requests the server answered) and requests from the launch until the client goes quiet
#      for a second.
#   bench/flood_cost.sh [BUILD_DIR]        (default build/release)
# The test command runs it once at a small size (CHANGES=200, RUNS=1) as a check that it reaches
# its end, judging no figure. Targets: at most 6 questions about windows for 2,000 changes; start-up
# round trips within 1.5 times the bare window's.
#
# The requests are recorded by the server's RECORD extension through bench/click_watch.cpp's
# --during and --start-up modes: nothing is added to the program measured.
set -euo pipefail
build=$(realpath "${1:-$(dirname "$0")/../build/release}")
cd "$(dirname "$0")/.."
source tests/e2e/e2e_lib.sh
source tests/e2e/program_lib.sh
source bench/bench_lib.sh

runs=${RUNS:-3}
changes=${CHANGES:-2000}
flood_seconds=2
program=$build/app/holdem-odds
watch=$build/bench/click_watch
bare=$build/bench/bare_window
outside=$build/tests/e2e/outside_client
for file in "$program" "$watch" "$bare" "$outside"; do
  [[ -x $file ]] || fail "$file is not built"
done
wm=${FLOOD_WM:-openbox}
for tool in Xvfb xdotool "$wm"; do
  command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed"
done
# wm_lib.sh's test for a running window manager asks the test client.
export E2E_OUTSIDE_CLIENT=$outside

E2E_WORK=$(mktemp -d)
e2e_start_xvfb "$E2E_WORK"
source tests/e2e/wm_lib.sh
cleanup() {
  wm_cleanup
  rm -rf "$E2E_WORK"
}
trap cleanup EXIT
wm_start "$wm"

# --- 1. The flood.
"$program" >"$E2E_WORK/program.out" 2>"$E2E_WORK/program.err" &
E2E_PROGRAM_PID=$!
expect_window start "the program started"
start_window=$(window_of "${WINDOW_TITLE[start]}")
read -r start_width start_height < <(xwininfo -id "$start_window" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')
press start expert
expect_window expert "Expert"
expect_at_rest expert "Expert opened"
expert=$(window_of "${WINDOW_TITLE[expert]}")
wait_until 10 is_idle "$E2E_PROGRAM_PID" || fail "the program does not go idle with Expert open"

rate=$((changes / flood_seconds))
# openbox reads every change too and may fall far behind: the program is let settle for 3 s.
"$watch" --during "$expert" 3000 300000 "$outside" flood _NET_WM_STATE "$expert" "$rate" "$flood_seconds" \
  >"$E2E_WORK/flood.txt" 2>"$E2E_WORK/flood.err" || fail "the flood: $(cat "$E2E_WORK/flood.err")"
kill -0 "$E2E_PROGRAM_PID" 2>/dev/null || fail "the program ended during the flood: $(cat "$E2E_WORK/program.err")"
window_up expert || fail "Expert is gone after the flood"
kill "$E2E_PROGRAM_PID"
wait "$E2E_PROGRAM_PID" 2>/dev/null || true
E2E_PROGRAM_PID=

read -r _ flood_requests _ flood_questions _ <<<"$(head -n1 "$E2E_WORK/flood.txt")"
echo "=== $((rate * flood_seconds)) changes of Expert's _NET_WM_STATE under $wm (load average $(cut -d' ' -f1-3 /proc/loadavg)) ==="
echo "requests: $flood_requests, questions about windows: $flood_questions (target: at most 6 for 2,000 changes)"
echo "by kind:"
tail -n +2 "$E2E_WORK/flood.txt" | sed 's/^/  /'

# --- 2. The start, against the bare window's.
program_round_trips=()
program_requests=()
bare_round_trips=()
bare_requests=()
for ((run = 1; run <= runs; run++)); do
  "$watch" --start-up 1000 60000 "$program" >"$E2E_WORK/start.$run" 2>"$E2E_WORK/start.err" ||
    fail "run $run, the program's start: $(cat "$E2E_WORK/start.err")"
  read -r _ requests _ _ _ round_trips <<<"$(head -n1 "$E2E_WORK/start.$run")"
  program_round_trips+=("$round_trips")
  program_requests+=("$requests")
  "$watch" --start-up 1000 60000 "$bare" "$start_width" "$start_height" >"$E2E_WORK/bare.$run" 2>"$E2E_WORK/start.err" ||
    fail "run $run, the bare window's start: $(cat "$E2E_WORK/start.err")"
  read -r _ requests _ _ _ round_trips <<<"$(head -n1 "$E2E_WORK/bare.$run")"
  bare_round_trips+=("$round_trips")
  bare_requests+=("$requests")
done
echo
echo "=== start-up under $wm, $runs runs: the program against a bare FLTK window of ${start_width}x$start_height ==="
printf '%-14s round trips: %s   requests: %s\n' "program" "${program_round_trips[*]}" "${program_requests[*]}"
printf '%-14s round trips: %s   requests: %s\n' "bare window" "${bare_round_trips[*]}" "${bare_requests[*]}"
program_median=$(med "${program_round_trips[@]}")
bare_median=$(med "${bare_round_trips[@]}")
awk -v a="$program_median" -v b="$bare_median" \
  'BEGIN {printf "medians: program %s, bare window %s round trips, ratio %.2f (target: within 1.5)\n", a, b, (b > 0 ? a / b : 0)}'
echo "the program's first start by kind of request:"
tail -n +2 "$E2E_WORK/start.1" | sed 's/^/  /'
