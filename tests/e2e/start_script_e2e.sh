#!/usr/bin/env bash
# The README's start command: scripts/start.sh builds the program in the given build (already
# built here, so it only checks) and starts it; the start window shows and Esc ends it. The build
# keeps its configuration: the script configures only a folder that has none.
#   start_script_e2e.sh BUILD_DIR WORK_DIR
set -euo pipefail
here=$(dirname "$0")
source "$here/e2e_lib.sh"
source "$here/program_lib.sh"
program_e2e_setup "$@"
build=$PROGRAM  # here the build, not the program

# Configuring and checking the build come first: more patience.
E2E_PATIENCE=$((E2E_PATIENCE * 6))
build_type() { grep '^CMAKE_BUILD_TYPE:' "$build/CMakeCache.txt"; }
type_before=$(build_type)
export ODDS_BUILD_DIR=$build
e2e_start_program "$E2E_WORK" "$here/../../scripts/start.sh"
expect_window start "scripts/start.sh"
key_in start Escape
# The build's own output goes to standard error too: only the status counts.
e2e_expect_exit "$E2E_WORK"
[[ $(build_type) == "$type_before" ]] || fail "scripts/start.sh changed the build's type: $(build_type)"
echo "PASS"
