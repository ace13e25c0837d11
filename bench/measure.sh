#!/usr/bin/env bash
# One measuring run on this machine, building nothing:
#   1. the real program under Xvfb, RUNS times: process start to its first window shown, resident
#      memory after start and after a flop click made with xdotool;
#   2. bench_program (the table fills, the flop click and an opponents change in the program's own
#      window code, display-free), RUNS repetitions;
# then the medians.
#   bench/measure.sh [BUILD_DIR]        (default build/release; RUNS=7 by default)
# The test command runs it once (RUNS=1) as a check that it reaches its end, not as a timing.
#
# Start to first window: the time from just before the program is started to the moment the X
# server reports the start window mapped. An xev on the root window, started beforehand, prints
# every map of a top-level window; each line is stamped with the shell's clock as it arrives.
# Resident memory is VmRSS of /proc/PID/status once the program has gone idle.
set -euo pipefail
build=$(realpath "${1:-$(dirname "$0")/../build/release}")
cd "$(dirname "$0")/.."
source tests/e2e/e2e_lib.sh

runs=${RUNS:-7}
program=$build/app/holdem-odds
bench=$build/bench/bench_program
for file in "$program" "$bench"; do
  [[ -x $file ]] || fail "$file is not built"
done
for tool in Xvfb xev xdotool import convert; do
  command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed"
done

E2E_WORK=$(mktemp -d)
e2e_start_xvfb "$E2E_WORK"
XEV_PID=
cleanup() {
  if [[ -n $XEV_PID ]]; then kill "$XEV_PID" 2>/dev/null || true; fi
  e2e_cleanup
  rm -rf "$E2E_WORK"
}
trap cleanup EXIT

xev_log=$E2E_WORK/xev.log
: >"$xev_log"
stdbuf -oL xev -root -event substructure > >(while IFS= read -r line; do echo "$EPOCHREALTIME $line"; done >>"$xev_log") &
XEV_PID=$!
sleep 0.5  # xev has selected the root window's events by now

start_title='^ {4}Tarnwick$'
personal_title='^ {44}Brimwald$'

# The first map after line $1 of the xev log: its stamp, and the id of the window mapped (on the
# event's second line); empty until there is one.
first_map_after() { tail -n "+$(($1 + 1))" "$xev_log" | grep -m1 'MapNotify' | cut -d' ' -f1 || true; }
first_mapped_window_after() {
  tail -n "+$(($1 + 1))" "$xev_log" | grep -m1 -A1 'MapNotify' | tail -n1 | sed -n 's/.* window \(0x[0-9a-f]*\),.*/\1/p' || true
}
has_map_after() { [[ -n $(first_mapped_window_after "$1") ]]; }

# Idle: sleeping, and no CPU time used over 100 ms.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
is_idle() {
  local before
  before=$(cpu_ticks "$1")
  sleep 0.1
  [[ $(awk '{print $3}' "/proc/$1/stat") == S && $(cpu_ticks "$1") == "$before" ]]
}
resident_mb() { awk '/^VmRSS:/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }

# The card buttons of the Personal-mode window: column 1..12 the faces 2..K, 13 the ace; rows
# spades, diamonds, clubs, hearts; 14 x 14 units at 41 + 15 x column, 112 + 16 x row.
click_card() { click_control "$personal_title" $((41 + 15 * $1)) $((112 + 16 * $2)) 14 14; }
# A card's face is mostly white; the empty slot's card back is dark blue.
slot_t3_shows_face() { local r g b; read -r r g b < <(mean_colour "$personal_title" 177 83 19 23); ((r > 120 && b < r + 20)); }

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

start_ms=()
rss_start=()
rss_flop=()
for ((run = 1; run <= runs; run++)); do
  lines=$(wc -l <"$xev_log")
  t0=$EPOCHREALTIME
  "$program" >"$E2E_WORK/program.out" 2>"$E2E_WORK/program.err" &
  E2E_PROGRAM_PID=$!
  wait_until 10 has_map_after "$lines" || fail "run $run: no window was shown"
  start_ms+=("$(awk -v a="$t0" -v b="$(first_map_after "$lines")" 'BEGIN {printf "%.1f", (b - a) * 1000}')")
  wait_until 10 has_window "$start_title" || fail "run $run: the start window did not show"
  [[ $(first_mapped_window_after "$lines") == $(printf '0x%x' "$(window_of "$start_title")") ]] ||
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
  slot_t3_shows_face || fail "run $run: the third flop card did not reach its slot"

  # The clicked card button took the focus and is disabled now: Tab moves it on, then Esc closes.
  xdotool key Tab Escape
  e2e_expect_clean_exit "$E2E_WORK"
done

echo "=== holdem-odds under Xvfb, $runs runs (load average $(cut -d' ' -f1-3 /proc/loadavg)) ==="
printf '%-36s %s\n' "start to first window, ms:" "${start_ms[*]}"
printf '%-36s %s\n' "resident after start, MB:" "${rss_start[*]}"
printf '%-36s %s\n' "resident after a flop click, MB:" "${rss_flop[*]}"
printf '%-36s %8s   (target under 150 ms)\n' "median start to first window, ms:" "$(printf '%s\n' "${start_ms[@]}" | median)"
printf '%-36s %8s\n' "median resident after start, MB:" "$(printf '%s\n' "${rss_start[@]}" | median)"
printf '%-36s %8s   (target under 30 MB)\n' "median resident after flop, MB:" "$(printf '%s\n' "${rss_flop[@]}" | median)"

echo "=== bench_program, medians of $runs repetitions (flop click target under 10 ms) ==="
# One repetition has no aggregates: its own rows are the medians then.
rows='_median'
((runs > 1)) || rows='^BM_'
"$bench" --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true 2>/dev/null |
  grep -E "^-|^Benchmark|$rows"
