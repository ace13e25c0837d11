#!/usr/bin/env bash
# What a table leaves when it ends. A window manager that outlives its X server is started again,
# detached, by its crash handler (kwin's does), and the copy takes the next server given the same
# display number, where it holds the screen against that table's own window manager. So every
# process a table started goes with it, before its server: here a stand-in, detached and deaf to
# SIGTERM, started by a script that sources the libraries and starts its server as the tables do.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
e2e_require_tools
work=$(mktemp -d)
straggler=
trap '[[ -z $straggler ]] || kill -KILL "$straggler" 2>/dev/null || true; rm -rf "$work"' EXIT

# The stand-in looks at its server every tenth of a second, and says so if it sees it gone.
bash -c '
  source "$1/e2e_lib.sh"
  source "$1/wm_lib.sh"
  e2e_start_xvfb "$2"
  setsid bash -c "trap \"\" TERM
    while xprop -root _NET_ACTIVE_WINDOW >/dev/null 2>&1; do sleep 0.1; done
    echo outlived >\"\$0/outlived\"" "$2" </dev/null >/dev/null 2>&1 &
  echo $! >"$2/straggler"
  wait_until "$E2E_PATIENCE" xprop -root _NET_ACTIVE_WINDOW >/dev/null 2>&1 || exit 2
' _ "$here" "$work" || fail "the table did not start its server (status $?)"

straggler=$(cat "$work/straggler")
straggler_gone() { ! kill -0 "$straggler" 2>/dev/null; }
wait_until "$E2E_PATIENCE" straggler_gone || fail "a process the table started outlived it"
straggler=
[[ ! -e $work/outlived ]] || fail "a process the table started saw its X server go before it"
echo "PASS: what the table started went with it, before its server"
