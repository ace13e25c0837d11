#!/usr/bin/env bash
# What a click in the calculator window (the Personal-mode window) costs the program, against a
# bare FLTK button's click, in one run under Xvfb, building nothing:
#   each kind of click RUNS times: the time from the click to the window's last repaint, and the
#   number of X requests the program sent for it; after each, the same for the button of
#   bench/bare_button.cpp (built as the program is), running beside it;
# then per kind the medians and their ratios to the bare button's, and the median of each ratio
# over the kinds.
#   bench/click_cost.sh [BUILD_DIR]        (default build/release; RUNS=7 by default)
# DETAIL=1 also lists, for the first click of each kind and the bare button's first, the requests
# sent by request kind. The test command runs it once (RUNS=1) as a check that it reaches its end,
# not as a timing.
#
# Each click is made and watched by click_watch (bench/click_watch.cpp), from outside the program:
# it brings the pointer to the control and lets that settle, stamps the time, sends the press and
# the release through the server's XTEST extension, and waits until the window has had no damage
# and the program no request for 300 ms; the last damage report is the last repaint. The server's
# RECORD extension records the requests of the window's client from before the click until then.
set -euo pipefail
build=$(realpath "${1:-$(dirname "$0")/../build/release}")
cd "$(dirname "$0")/.."
source tests/e2e/e2e_lib.sh
source bench/bench_lib.sh

runs=${RUNS:-7}
program=$build/app/holdem-odds
watch=$build/bench/click_watch
bare=$build/bench/bare_button
for file in "$program" "$watch" "$bare"; do
  [[ -x $file ]] || fail "$file is not built"
done
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed"
done

E2E_WORK=$(mktemp -d)
e2e_start_xvfb "$E2E_WORK"
BARE_PID=
cleanup() {
  if [[ -n $BARE_PID ]]; then kill "$BARE_PID" 2>/dev/null || true; fi
  e2e_cleanup
  rm -rf "$E2E_WORK"
}
trap cleanup EXIT

bare_title='^bare button$'
# The bare button's middle, in pixels from its window's corner (its rectangle is 10, 10, 80 x 24).
bare_point='50 22'

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}'; }

"$program" >"$E2E_WORK/program.out" 2>"$E2E_WORK/program.err" &
E2E_PROGRAM_PID=$!
wait_until 10 has_window "$start_title" || fail "the start window did not show: $(cat "$E2E_WORK/program.err")"
click_control "$start_title" 307 12 55 10  # "Personal mode"
wait_until 10 has_window "$personal_title" || fail "\"Personal mode\" did not open the Personal-mode window"
personal=$(window_of "$personal_title")
"$bare" >"$E2E_WORK/bare.out" 2>"$E2E_WORK/bare.err" &
BARE_PID=$!
wait_until 10 has_window "$bare_title" || fail "the bare button did not show: $(cat "$E2E_WORK/bare.err")"
bare_window=$(window_of "$bare_title")
wait_until 10 is_idle "$E2E_PROGRAM_PID" || fail "the program does not go idle in the Personal-mode window"

# The kinds of click measured, in the order printed; their figures, one list each.
kinds=(hole_card flop_card fewer_opponents more_opponents board_place new)
declare -A kind_name=(
  [hole_card]="deck card to a hole place"
  [flop_card]="deck card completing the flop"
  [fewer_opponents]="opponents 7 to 3 (at the flop)"
  [more_opponents]="opponents 3 to 7 (at the flop)"
  [board_place]="board place (card taken back)"
  [new]="New (clears the hand)"
)
declare -A click_ms=() click_requests=()
bare_ms=()
bare_requests=()

# Runs click_watch on window $1 at pixel point $2 $3; sets MS and REQUESTS, and with DETAIL set
# appends its requests by kind to $E2E_WORK/detail.$4.
watch_click() {
  local window=$1 x=$2 y=$3 detail=$4 output line
  local -a by=()
  [[ -z $detail ]] || by=(--by-request)
  output=$("$watch" "${by[@]}" "$window" "$x" "$y" 2>"$E2E_WORK/watch.err") ||
    fail "a click at $x,$y in window $window: $(cat "$E2E_WORK/watch.err")"
  line=$(head -n1 <<<"$output")
  read -r _ MS _ REQUESTS _ <<<"$line"
  [[ -z $detail ]] || tail -n +2 <<<"$output" >"$E2E_WORK/detail.$detail"
}

# Clicks the middle of the Personal-mode window's control at x, y with size cx, cy (dialog units,
# as the template has them), and records the figures under kind $1 unless it is empty; then
# clicks the bare button and records its figures.
click() {
  local kind=$1 detail=""
  if [[ -n $kind && -n ${DETAIL:-} && ! -e $E2E_WORK/detail.$kind ]]; then detail=$kind; fi
  watch_click "$personal" $(($(dux "$2") + $(dux "$4") / 2)) $(($(duy "$3") + $(duy "$5") / 2)) "$detail"
  [[ -n $kind ]] || return 0
  click_ms[$kind]+=" $MS"
  click_requests[$kind]+=" $REQUESTS"
  detail=""
  if [[ -n ${DETAIL:-} && ! -e $E2E_WORK/detail.bare ]]; then detail=bare; fi
  watch_click "$bare_window" $bare_point "$detail"
  bare_ms+=("$MS")
  bare_requests+=("$REQUESTS")
}

# A card button by column and row (card_rect), its figures under kind $1.
card() { click "$1" $(card_rect "$2" "$3"); }
# The players column's radios by their row's y: "3" opponents and "7", the window's first choice;
# fewer opponents hide markers, more show them again.
opponents() { click "$1" 9 "$2" 9 8; }

for ((run = 1; run <= runs; run++)); do
  card hole_card 13 0  # As
  card "" 13 3         # Ah
  card "" 12 1         # Kd
  card "" 6 2          # 7c
  card flop_card 1 0   # 2s, the third flop card: combination, "Now", "Win"
  slot_shows_face 177 83 || fail "run $run: the third flop card did not reach its slot"
  opponents fewer_opponents 124  # 3
  click board_place 177 83 19 23  # T3
  ! slot_shows_face 177 83 || fail "run $run: the third flop card was not taken back"
  card "" 1 0          # 2s again
  opponents more_opponents 51    # 7
  click new 212 2 38 10
  ! slot_shows_face 61 84 || fail "run $run: New left the first hole card"
done
kill -0 "$E2E_PROGRAM_PID" 2>/dev/null || fail "the program ended during the clicks: $(cat "$E2E_WORK/program.err")"

echo "=== clicks in the calculator window against a bare FLTK button's, $runs runs under Xvfb (load average $(cut -d' ' -f1-3 /proc/loadavg)) ==="
for kind in "${kinds[@]}"; do
  printf '%-34s ms: %s\n' "${kind_name[$kind]}" "${click_ms[$kind]# }"
  printf '%-34s requests: %s\n' "" "${click_requests[$kind]# }"
done
printf '%-34s ms: %s\n' "bare button" "${bare_ms[*]}"
printf '%-34s requests: %s\n' "" "${bare_requests[*]}"

bare_ms_median=$(med "${bare_ms[@]}")
bare_requests_median=$(med "${bare_requests[@]}")
printf '\n%-34s %12s %10s %10s %14s\n' "medians" "click to" "requests" "time" "requests"
printf '%-34s %12s %10s %10s %14s\n' "" "repaint, ms" "" "ratio" "ratio"
time_ratios=()
request_ratios=()
for kind in "${kinds[@]}"; do
  read -ra list <<<"${click_ms[$kind]}"
  ms=$(med "${list[@]}")
  read -ra list <<<"${click_requests[$kind]}"
  requests=$(med "${list[@]}")
  time_ratios+=("$(ratio "$ms" "$bare_ms_median")")
  request_ratios+=("$(ratio "$requests" "$bare_requests_median")")
  printf '%-34s %12s %10s %10s %14s\n' "${kind_name[$kind]}" "$ms" "$requests" "${time_ratios[-1]}" "${request_ratios[-1]}"
done
printf '%-34s %12s %10s\n' "bare button" "$bare_ms_median" "$bare_requests_median"
printf '%-34s %12s %10s %10.2f %14.2f\n' "median over the kinds" "" "" "$(med "${time_ratios[@]}")" "$(med "${request_ratios[@]}")"
echo "targets: time ratio within 2, requests ratio within 10"

if [[ -n ${DETAIL:-} ]]; then
  for kind in "${kinds[@]}" bare; do
    echo "=== requests of the first click: ${kind_name[$kind]:-bare button} ==="
    cat "$E2E_WORK/detail.$kind"
  done
fi
