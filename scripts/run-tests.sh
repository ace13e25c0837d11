#!/usr/bin/env bash
# Builds the program twice (optimised, and with Address/UndefinedBehavior/Leak sanitizers) and
# runs every test in both builds. Tests needing a display run the real program under Xvfb.
# A test that fails fails the command; nothing is run a second time. Only the tests named in
# tests/unsteady.txt, each with its reason and the date it was seen, are run in a pass of their own
# whose failures are shown and counted in the summary without failing the command.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
# The end-to-end tests spend part of their time waiting on X and on one another's windows: half as
# many again as cores keeps the cores busy, where as many as cores leaves a third of them idle.
test_jobs=$((jobs + (jobs + 1) / 2))
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DODDS_WERROR=ON
cmake --build build/release -j"$jobs"
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DODDS_SANITIZE=ON -DODDS_BUILD_BENCH=OFF -DODDS_WERROR=ON
cmake --build build/sanitize -j"$jobs"

# The listed names as one anchored ctest pattern; empty when none is listed.
unsteady_names=$(sed -e 's/#.*//' -e 's/|.*//' -e 's/[[:space:]]//g' tests/unsteady.txt | grep -v '^$' || true)
unsteady_pattern=""
if [[ -n $unsteady_names ]]; then
  unsteady_pattern="^($(paste -sd'|' <<<"$unsteady_names"))\$"
fi

# The names of the tests a ctest log lists as failed, once each, on one line.
failed_tests() {
  sed -n 's/^[[:space:]]*[0-9]* - \([^ ]*\) (.*)$/\1/p' "$1" | sort -u | tr '\n' ' '
}

summary=()
status=0
# Runs one build's tests: every test not listed once, then the listed ones once.
run_build_tests() {
  local name=$1 dir=$2 log failed listed_failed="" listed_broken="" nListed=0
  log=$(mktemp)
  local -a exclude=()
  [[ -n $unsteady_pattern ]] && exclude=(-E "$unsteady_pattern")
  local ctest_status=0
  ctest --test-dir "$dir" --output-on-failure -j"$test_jobs" "${exclude[@]}" | tee "$log" || ctest_status=$?
  failed=""
  if ((ctest_status != 0)); then
    status=1
    failed=$(failed_tests "$log")
    # A ctest stopped or broken before its list of failures fails all the same, and says so.
    [[ -n $failed ]] || failed="ctest ended with status $ctest_status before it named a failed test"
  fi
  # A listed test may exist in one build only (the benchmarks' in the optimised one): a build that
  # has none of them runs no second ctest, whose "No tests were found" would read as a run of none.
  if [[ -n $unsteady_pattern ]]; then
    nListed=$(ctest --test-dir "$dir" -N -R "$unsteady_pattern" | sed -n 's/^Total Tests: \([0-9]*\)$/\1/p' || true)
  fi
  if ((${nListed:-0} > 0)); then
    echo "=== $name: the tests listed in tests/unsteady.txt, run once ==="
    ctest_status=0
    ctest --test-dir "$dir" --output-on-failure -j"$test_jobs" -R "$unsteady_pattern" | tee "$log" || ctest_status=$?
    if ((ctest_status != 0)); then
      listed_failed=$(failed_tests "$log")
      [[ -n $listed_failed ]] || listed_broken=" (their ctest ended with status $ctest_status before it named one)"
    fi
  fi
  rm -f "$log"
  if [[ -n $failed ]]; then
    summary+=("$name: FAILED: $failed")
  else
    summary+=("$name: every test passed")
  fi
  local nListedFailed
  nListedFailed=$(wc -w <<<"$listed_failed")
  summary+=("$name: of the tests listed as unsteady, ${nListed:-0} ran and $nListedFailed failed${listed_failed:+: $listed_failed}$listed_broken")
}

echo "=== tests: release build ==="
run_build_tests release build/release
echo "=== tests: sanitizer build (ASan + UBSan + LSan) ==="
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_build_tests sanitizer build/sanitize

echo "=== summary ==="
printf '%s\n' "${summary[@]}"
exit "$status"
