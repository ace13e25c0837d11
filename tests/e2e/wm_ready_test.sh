#!/usr/bin/env bash
# A window manager started by wm_start frames the next window mapped, however soon: the tables
# start the program the moment it returns. openbox takes the screen and writes its record some
# tens of milliseconds before it handles a map, and loses a window mapped in between for good; the
# others are here as they were seen to frame one at once. Each start has a server of its own.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
source "$here/wm_lib.sh"
e2e_require_tools xprop
[[ -x ${E2E_OUTSIDE_CLIENT:-} ]] || fail "E2E_OUTSIDE_CLIENT names no program"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Window manager, and how many starts.
STARTS=(openbox 5 fluxbox 1 icewm 1 jwm 1)
tried=0
for ((row = 0; row < ${#STARTS[@]}; row += 2)); do
  wm=${STARTS[row]}
  wm_installed "$wm" || {
    echo "$wm is not installed: not tried"
    continue
  }
  for ((start = 1; start <= STARTS[row + 1]; start++)); do
    mkdir -p "$work/$wm.$start"
    status=0
    bash -c '
      source "$1/e2e_lib.sh"
      source "$1/wm_lib.sh"
      E2E_WORK=$2
      e2e_start_xvfb "$2"
      wm_start "$3"
      # One window, given the harness'"'"'s patience: a second try would be framed all the same.
      "$E2E_OUTSIDE_CLIENT" wm-frames "$E2E_PATIENCE" || exit 3
    ' _ "$here" "$work/$wm.$start" "$wm" || status=$?
    case $status in
    0) ;;
    3) fail "$wm, start $start: a window mapped as wm_start returned was not framed" ;;
    *) fail "$wm, start $start: the server or the window manager did not start (status $status)" ;;
    esac
    tried=$((tried + 1))
  done
done
((tried > 0)) || { echo "SKIP: none of the window managers is installed"; exit "$E2E_SKIP"; }
echo "PASS: $tried starts, each framing the window mapped as it was ready"
