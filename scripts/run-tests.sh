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

status=0
echo "=== tests: release build ==="
ctest --test-dir build/release --output-on-failure -j"$jobs" || status=1
echo "=== tests: sanitizer build (ASan + UBSan + LSan) ==="
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/sanitize --output-on-failure -j"$jobs" || status=1
exit "$status"
