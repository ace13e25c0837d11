#!/usr/bin/env bash
# Builds the program optimised and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j"$(nproc)"
exec build/release/app/holdem-odds
