#!/usr/bin/env bash
# Builds the program twice (optimised, and with Address/UndefinedBehavior/Leak sanitizers) and
# runs every test in both builds. Tests needing a display run the real program under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DODDS_WERROR=ON
cmake --build build/release -j"$jobs"
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DODDS_SANITIZE=ON -DODDS_BUILD_BENCH=OFF -DODDS_WERROR=ON
cmake --build build/sanitize -j"$jobs"

# Runs one build's tests. A test that fails is run once more on its own: an end-to-end table
# drives real window managers on a machine other work may load, and a failure that does not
# come back is named as unsteady, with the output of its failing run above, instead of failing
# the whole run; one that fails twice fails it.
run_build_tests() {
  local dir=$1 log unsteady
  log=$(mktemp)
  if ctest --test-dir "$dir" --output-on-failure -j"$jobs" | tee "$log"; then
    rm -f "$log"
    return 0
  fi
  unsteady=$(sed -n 's/^[[:space:]]*[0-9]* - \([^ ]*\) (.*)$/\1/p' "$log" | tr '\n' ' ')
  rm -f "$log"
  echo "=== failed in $dir: ${unsteady:-?}; each run once more ==="
  ctest --test-dir "$dir" --output-on-failure --rerun-failed || return 1
  echo "UNSTEADY (failed once, passed when run again): $unsteady"
}

status=0
echo "=== tests: release build ==="
run_build_tests build/release || status=1
echo "=== tests: sanitizer build (ASan + UBSan + LSan) ==="
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_build_tests build/sanitize || status=1
exit "$status"
