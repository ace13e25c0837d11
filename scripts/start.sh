#!/usr/bin/env bash
# Builds the program optimised and starts it; only the program itself is built, not the tests and
# benchmarks (scripts/run-tests.sh builds everything).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ODDS_BUILD_DIR:-build/release}  # the tests start it from their own optimised build
# A folder configured before keeps its configuration: the tests start this against the build they
# test, whatever its type, and must not change it.
[[ -f $build/CMakeCache.txt ]] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" -j"$(nproc)" --target holdem-odds
exec "$build/app/holdem-odds"
