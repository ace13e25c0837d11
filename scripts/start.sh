#!/usr/bin/env bash
# Builds the program optimised and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j"$(nproc)"
if [[ -x build/release/app/holdem-odds ]]; then
  exec build/release/app/holdem-odds
fi
echo "holdem-odds: the window is not there yet; the libraries and tests are built in build/release." >&2
