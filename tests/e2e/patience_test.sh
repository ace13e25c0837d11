#!/usr/bin/env bash
# The end-to-end tests' measure of a busy machine (e2e_slowdown) where they are kept to one core:
# busy loops on that core stretch it as far as they take turns there, and E2E_SLOWDOWN is its
# floor. Only lower bounds are checked: other work on the core can only stretch it further.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v taskset >/dev/null 2>&1 || (($(nproc --all) < 2)); then
  echo "SKIP: taskset is not installed, or there is one core only"
  exit 77
fi

# The measure as a script kept to core 0 reads it.
measure() { taskset -c 0 env "$@" bash -c "source '$here/e2e_lib.sh'; e2e_slowdown"; }

loops=()
stop_loops() { ((${#loops[@]} == 0)) || kill "${loops[@]}" 2>/dev/null || true; }
trap stop_loops EXIT

quiet=$(measure E2E_SLOWDOWN=1)
[[ $quiet =~ ^[1-9][0-9]*$ ]] || { echo "FAIL: the measure on one core is '$quiet', not a count"; exit 1; }
floor=$(measure E2E_SLOWDOWN=7)
((floor >= 7)) || { echo "FAIL: E2E_SLOWDOWN=7 gave $floor"; exit 1; }

# Three loops and the measure take turns on core 0: it gets a quarter of the core at most.
for _ in 1 2 3; do
  taskset -c 0 bash -c 'while :; do :; done' &
  loops+=($!)
done
sleep 0.5
busy=$(measure E2E_SLOWDOWN=1)
((busy >= 3)) || { echo "FAIL: with three busy loops on its core the measure says $busy, not 3 or more"; exit 1; }
echo "PASS: one core: $quiet alone, $busy beside three busy loops, $floor at E2E_SLOWDOWN=7"
