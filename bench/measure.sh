#!/usr/bin/env bash
# One measuring run on this machine, building nothing:
#   1. the real program under Xvfb, RUNS times: process start to its start window mapped and to
#      that window's first whole picture, resident memory after start and after a flop click made
#      with xdotool;
#   2. in the same runs, a bare FLTK window of the start window's size (bench/bare_window.cpp,
#      built as the program is): start to mapped and to painted, the yardstick for the program's
#      first paint;
#   3. bench_program (the table fills, the flop click and an opponents change in the program's own
#      window code, display-free), RUNS repetitions;
# then the medians.
#   bench/measure.sh [BUILD_DIR]        (default build/release; RUNS=7 by default)
# The test command runs it once (RUNS=1) as a check that it reaches its end, not as a timing.
#
# Start to mapped and to painted: from just before the program is started to the moment the X
# server reports its first top-level window mapped, and to the moment that window's pixels, read
# back from the server, first show the picture it settles at. paint_watch (bench/paint_watch.cpp),
# started beforehand, follows the server's map and damage reports and stamps them as they arrive,
# so no polling delay is added. Map to painted is the time the first paint takes: its figure for
# the program is set against the bare window's in the same run.
# Resident memory is VmRSS of /proc/PID/status once the program has gone idle.
set -euo pipefail
build=$(realpath "${1:-$(dirname "$0")/../build/release}")
cd "$(dirname "$0")/.."
source tests/e2e/e2e_lib.sh
source bench/bench_lib.sh

runs=${RUNS:-7}
program=$build/app/holdem-odds
bench=$build/bench/bench_program
watch=$build/bench/paint_watch
bare=$build/bench/bare_window
for file in "$program" "$bench" "$watch" "$bare"; do
  [[ -x $file ]] || fail "$file is not built"
done
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed"
done

E2E_WORK=$(mktemp -d)
e2e_start_xvfb "$E2E_WORK"
WATCH_PID=
BARE_PID=
cleanup() {
  local pid
  for pid in "$WATCH_PID" "$BARE_PID"; do
    if [[ -n $pid ]]; then kill "$pid" 2>/dev/null || true; fi
  done
  e2e_cleanup
  rm -rf "$E2E_WORK"
}
trap cleanup EXIT

# paint_watch for the next window mapped, its report in $E2E_WORK/watch.out; returns once it
# watches the server.
start_watch() {
  # Emptied here, not by the redirection alone: the child makes that only once it runs, and the
  # last run's "ready" would be read meanwhile.
  : >"$E2E_WORK/watch.out"
  "$watch" >"$E2E_WORK/watch.out" 2>"$E2E_WORK/watch.err" &
  WATCH_PID=$!
  wait_until 10 grep -q '^ready$' "$E2E_WORK/watch.out" || fail "paint_watch did not start: $(cat "$E2E_WORK/watch.err")"
}
# Waits for its report: "mapped TIME 0xID" and "painted TIME WIDTHxHEIGHT"; fails with $1, and
# $2 when given (what the program measured wrote to standard error), when there is none.
end_watch() {
  local status=0
  wait "$WATCH_PID" || status=$?
  WATCH_PID=
  ((status == 0)) || fail "$1: $(cat "$E2E_WORK/watch.err") ${2:-}"
}
watched() { awk -v what="$1" -v field="$2" '$1 == what {print $field}' "$E2E_WORK/watch.out"; }
# Milliseconds from $1 to $2, two EPOCHREALTIME-like stamps.
ms_between() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.1f", (b - a) * 1000}'; }

resident_mb() { awk '/^VmRSS:/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }

# A card button of the Personal-mode window, by column and row (card_rect).
click_card() { click_control "$personal_title" $(card_rect "$1" "$2"); }

start_ms=()
painted_ms=()
first_paint_ms=()
bare_start_ms=()
bare_painted_ms=()
bare_first_paint_ms=()
rss_start=()
rss_flop=()
for ((run = 1; run <= runs; run++)); do
  start_watch
  t0=$EPOCHREALTIME
  "$program" >"$E2E_WORK/program.out" 2>"$E2E_WORK/program.err" &
  E2E_PROGRAM_PID=$!
  end_watch "run $run"
  start_ms+=("$(ms_between "$t0" "$(watched mapped 2)")")
  painted_ms+=("$(ms_between "$t0" "$(watched painted 2)")")
  first_paint_ms+=("$(ms_between "$(watched mapped 2)" "$(watched painted 2)")")
  size=$(watched painted 3)
  wait_until 10 has_window "$start_title" || fail "run $run: the start window did not show"
  [[ $(watched mapped 3) == $(printf '0x%x' "$(window_of "$start_title")") ]] ||
    fail "run $run: the first window shown is not the start window"
  wait_until 10 is_idle "$E2E_PROGRAM_PID" || fail "run $run: the program does not go idle after start"
  rss_start+=("$(resident_mb "$E2E_PROGRAM_PID")")

  click_control "$start_title" 307 12 55 10  # "Personal mode"
  wait_until 10 has_window "$personal_title" || fail "run $run: \"Personal mode\" did not open the Personal-mode window"
  click_card 13 0  # As
  click_card 13 3  # Ah
  click_card 12 1  # Kd
  click_card 6 2   # 7c
  click_card 1 0   # 2s, the third flop card: combination, "Now", "Win"
  wait_until 10 is_idle "$E2E_PROGRAM_PID" || fail "run $run: the program does not go idle after the flop click"
  rss_flop+=("$(resident_mb "$E2E_PROGRAM_PID")")
  slot_shows_face 177 83 || fail "run $run: the third flop card did not reach its slot"

  # The clicked card button took the focus and is disabled now: Tab moves it on, then Esc closes.
  xdotool key Tab Escape
  e2e_expect_clean_exit "$E2E_WORK"

  # The bare window of the start window's size, measured the same way.
  start_watch
  t0=$EPOCHREALTIME
  "$bare" "${size%x*}" "${size#*x}" >"$E2E_WORK/bare.out" 2>"$E2E_WORK/bare.err" &
  BARE_PID=$!
  end_watch "run $run, bare window" "$(cat "$E2E_WORK/bare.err")"
  bare_start_ms+=("$(ms_between "$t0" "$(watched mapped 2)")")
  bare_painted_ms+=("$(ms_between "$t0" "$(watched painted 2)")")
  bare_first_paint_ms+=("$(ms_between "$(watched mapped 2)" "$(watched painted 2)")")
  [[ $(watched painted 3) == "$size" ]] || fail "run $run: the bare window is $(watched painted 3), not $size"
  kill "$BARE_PID"
  wait "$BARE_PID" 2>/dev/null || true
  BARE_PID=
done

first_paint=$(med "${first_paint_ms[@]}")
bare_first_paint=$(med "${bare_first_paint_ms[@]}")
echo "=== holdem-odds and a bare FLTK window under Xvfb, $runs runs (load average $(cut -d' ' -f1-3 /proc/loadavg)) ==="
printf '%-38s %s\n' "start to first window, ms:" "${start_ms[*]}"
printf '%-38s %s\n' "start to its first paint, ms:" "${painted_ms[*]}"
printf '%-38s %s\n' "map to first paint, ms:" "${first_paint_ms[*]}"
printf '%-38s %s\n' "bare window, map to first paint, ms:" "${bare_first_paint_ms[*]}"
printf '%-38s %s\n' "resident after start, MB:" "${rss_start[*]}"
printf '%-38s %s\n' "resident after a flop click, MB:" "${rss_flop[*]}"
printf '%-38s %8s   (target under 150 ms)\n' "median start to first window, ms:" "$(med "${start_ms[@]}")"
printf '%-38s %8s\n' "median start to first paint, ms:" "$(med "${painted_ms[@]}")"
printf '%-38s %8s\n' "median map to first paint, ms:" "$first_paint"
printf '%-38s %8s\n' "bare window, median start to map, ms:" "$(med "${bare_start_ms[@]}")"
printf '%-38s %8s\n' "bare window, median start to paint, ms:" "$(med "${bare_painted_ms[@]}")"
printf '%-38s %8s\n' "bare window, median map to paint, ms:" "$bare_first_paint"
printf '%-38s %8s   (target within 1.5)\n' "first paint against the bare window's:" \
  "$(awk -v a="$first_paint" -v b="$bare_first_paint" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}')"
printf '%-38s %8s\n' "median resident after start, MB:" "$(med "${rss_start[@]}")"
printf '%-38s %8s   (target under 30 MB)\n' "median resident after flop, MB:" "$(med "${rss_flop[@]}")"

echo "=== bench_program, medians of $runs repetitions (flop click target under 10 ms) ==="
# One repetition has no aggregates: its own rows are the medians then.
rows='_median'
((runs > 1)) || rows='^BM_'
"$bench" --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true 2>/dev/null |
  grep -E "^-|^Benchmark|$rows"
