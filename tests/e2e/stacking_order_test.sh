#!/usr/bin/env bash
# server_stacks_above (wm_lib.sh) read against a stacking order of known shape: the core and
# scripted tables ask it whether one window is shown above another, and a wrong "yes" would let
# them pass where the program stacks a window wrongly. The tree is a real `xwininfo -root -tree`
# of two xmessage windows, "upper" mapped after "lower", each in an openbox frame, cut down to the
# windows the rows name; a stand-in xwininfo on the PATH gives it. No X server is needed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
stub=$(mktemp -d)
trap 'rm -rf "$stub"' EXIT

cat >"$stub/tree" <<'TREE'

xwininfo: Window id: 0x50d (the root window) (has no name)

  Root window id: 0x50d (the root window) (has no name)
  Parent window id: 0x0 (none)
     5 children:
     0x2000e3 "Openbox": ("" (none))  1x1+-100+-100  +-100+-100
     0x20012b (has no name): ()  1x1+0+0  +0+0
        2 children:
        0x20012d (has no name): ()  1x1+0+0  +1+1
        0x20012c (has no name): ()  1x1+0+0  +1+1
     0x2001af (has no name): ()  69x77+148+92  +148+92
        3 children:
        0x600024 "upper": ("upper" "Xmessage")  67x52+1+20  +149+112
           1 child:
           0x600025 (has no name): ()  67x52+0+0  +149+112
              2 children:
              0x600029 (has no name): ()  57x18+4+4  +153+116
                 1 child:
                 0x60002a (has no name): ()  14x18+-1+-1  +153+116
              0x600026 (has no name): ()  36x17+4+29  +153+141
        0x2001ba (has no name): ()  67x18+1+1  +149+93
           1 child:
           0x2001ce (has no name): ()  12x12+0+0  +149+93
        0x2001b0 (has no name): ()  67x52+1+20  +149+112
     0x200139 (has no name): ()  69x77+365+261  +365+261
        2 children:
        0x400024 "lower": ("lower" "Xmessage")  67x52+1+20  +366+281
           1 child:
           0x400025 (has no name): ()  67x52+0+0  +366+281
        0x200144 (has no name): ()  67x18+1+1  +366+262
     0x200134 (has no name): ()  1x1+0+0  +0+0
TREE
cat >"$stub/xwininfo" <<'STUB'
#!/usr/bin/env bash
[[ $* == "-root -tree" && -z ${XWININFO_FAILS:-} ]] || exit 1
cat "$(dirname "$0")/tree"
STUB
chmod +x "$stub/xwininfo"
PATH=$stub:$PATH
source "$here/e2e_lib.sh"
source "$here/wm_lib.sh"

failures=0
# upper lower expected: "yes" where the first is shown above the second
while read -r upper lower expected why; do
  [[ -z $upper || $upper == "#" ]] && continue
  answer=no
  server_stacks_above "$upper" "$lower" && answer=yes
  if [[ $answer != "$expected" ]]; then
    echo "FAIL: $upper above $lower: $answer, not $expected ($why)"
    failures=$((failures + 1))
  fi
done <<'ROWS'
0x600024 0x400024 yes  the later client above the earlier, through their frames
0x400024 0x600024 no   the earlier client below the later
0x2001af 0x200139 yes  the frames themselves
0x600024 0x200139 yes  a client above the other's frame
0x60002a 0x400025 yes  windows deep inside each
0x400024 0x200134 yes  a client above a top-level window listed after its frame
0x2000e3 0x200134 yes  two top-level windows, no frame
0x200134 0x2000e3 no   the same two the other way
0x600029 0x600026 yes  siblings inside one client
0x600026 0x600029 no   the same siblings the other way
0x600024 0x2001b0 yes  siblings inside one frame
0x2001b0 0x600024 no   the same the other way
0x600024 0x2001af no   a window and its own frame
0x2001af 0x600024 no   a frame and its own client
0x600024 0x600024 no   a window and itself
0x600024 0x7fffff no   a window the server does not have
0x7fffff 0x400024 no   the same on the other side
6291492  4194340  yes  ids in decimal, as xdotool gives them
ROWS
XWININFO_FAILS=1 server_stacks_above 0x600024 0x400024 && {
  echo "FAIL: yes where xwininfo failed"
  failures=$((failures + 1))
}
((failures == 0)) || exit 1
echo "PASS: stacking order read"
