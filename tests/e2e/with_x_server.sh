#!/usr/bin/env bash
# Runs a test program that needs an X server on an X server of its own.
#   with_x_server.sh TEST_PROGRAM WORK_DIR
set -euo pipefail
here=$(dirname "$0")
source "$here/e2e_lib.sh"
program=$(realpath "$1")
work=$2
e2e_require_tools
rm -rf "$work"
mkdir -p "$work"
e2e_start_xvfb "$work"
"$program"
