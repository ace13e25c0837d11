# Shared pieces of the end-to-end tests: an X server of our own, a recording xdg-open, polling
# with a time limit, and input and checks in the templates' own units. Sourced by a scenario
# script after `set -euo pipefail`; every function fails the test through `fail`.

E2E_SKIP=77
# Seconds to wait for a window or for the program to end on a quiet machine; longer under a slow
# checker. Every wait's limit is stretched by e2e_slowdown.
E2E_PATIENCE=${E2E_PATIENCE:-10}
E2E_CORES=$(nproc 2>/dev/null || echo 1)
E2E_MACHINE_CORES=$(nproc --all 2>/dev/null || echo "$E2E_CORES")

# How many times slower than a quiet machine this one runs now, and at least E2E_SLOWDOWN where
# that is set, in E2E_FACTOR. The end-to-end tests run side by side, and other work may load the
# machine too: there a row passes slowly instead of failing. Read afresh at every wait, as the
# load changes while a table runs.
# - Where the tests may use every core: one more than the load per core over the last minute,
#   rounded.
# - Where they are kept to some of the cores (taskset): the load average counts the whole
#   machine, and work on the other cores would stretch every wait for nothing. A short piece of
#   work is timed instead: its wall time over the processor time it got is how many take turns
#   on a core here now.
# No process of its own where every core is usable: it runs before every wait.
e2e_measure_slowdown() {
  local factor
  if ((E2E_CORES < E2E_MACHINE_CORES)); then
    factor=$(e2e_turns_per_core)
  else
    local load whole hundredths
    read -r load _ </proc/loadavg
    whole=${load%%.*}
    hundredths=${load#*.}
    hundredths=${hundredths:0:2}
    factor=$((1 + (10#$whole * 100 + 10#${hundredths:-0} + 50 * E2E_CORES) / (100 * E2E_CORES)))
  fi
  E2E_FACTOR=$((factor > ${E2E_SLOWDOWN:-1} ? factor : ${E2E_SLOWDOWN:-1}))
}
e2e_slowdown() {
  e2e_measure_slowdown
  echo "$E2E_FACTOR"
}

# Wall time over processor time of some 15 ms of work in this shell, rounded, at least 1.
e2e_turns_per_core() {
  local TIMEFORMAT='%3R %3U %3S' wall user system cpu i
  read -r wall user system < <({ time { for ((i = 0; i < 10000; i++)); do :; done; }; } 2>&1)
  # Milliseconds, the decimal point dropped.
  wall=$((10#${wall/./})) user=$((10#${user/./})) system=$((10#${system/./}))
  cpu=$((user + system))
  ((cpu > 0 && (wall * 2 + cpu) / (2 * cpu) > 1)) && echo $(((wall * 2 + cpu) / (2 * cpu))) || echo 1
}

# Sleeps $1 seconds without a process of its own: a read that times out on a pipe this shell holds
# both ends of, where nothing ever comes. A wait polls every 50 ms, and a `sleep` started each time
# cost as much processor time as the look itself.
E2E_SLEEP_FD=
e2e_sleep() {
  [[ -n $E2E_SLEEP_FD ]] || exec {E2E_SLEEP_FD}<> <(:)
  read -rt "$1" -u "$E2E_SLEEP_FD" _ || true
}

# A script may define e2e_failure_notes to print what the screen held when a check failed.
fail() {
  echo "FAIL: $*" >&2
  if declare -F e2e_failure_notes >/dev/null && [[ -z ${E2E_FAILING:-} ]]; then
    E2E_FAILING=1
    e2e_failure_notes >&2 || true
  fi
  exit 1
}

# Exits 77 (ctest's skip) unless the tools the tests drive the windows with, and the further
# tools named, are installed.
e2e_require_tools() {
  local tool
  for tool in Xvfb xdotool import convert "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIP: $tool is not installed"
      exit "$E2E_SKIP"
    fi
  done
}

# Polls until the command succeeds; returns 1 after $1 seconds on a quiet machine, that many
# times the slowdown on a busy one.
wait_until() {
  local limit=$1
  shift
  e2e_measure_slowdown
  local deadline=$((SECONDS + limit * E2E_FACTOR))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    e2e_sleep 0.05
  done
}

E2E_XVFB_PID=
E2E_PROGRAM_PID=
e2e_cleanup() {
  if [[ -n $E2E_PROGRAM_PID ]]; then kill "$E2E_PROGRAM_PID" 2>/dev/null || true; fi
  if [[ -n $E2E_XVFB_PID ]]; then kill "$E2E_XVFB_PID" 2>/dev/null || true; fi
}

# Starts Xvfb in $1 and exports its DISPLAY: 1024 x 768 (or E2E_SCREEN, "WIDTHxHEIGHT") at $2 bits
# per pixel (24, true colour, when not given), with any further arguments passed on to the server. -displayfd tells the
# number once the server accepts clients. An X server resets when its last client leaves and
# turns new clients away meanwhile; the scripts' own short-lived clients (xdotool, import) and
# the program's ends come and go, so the server must not reset. A key is repeated only after 30 s
# held: xdotool presses and releases a key in two requests, and on a busy machine the release can
# come after the usual 660 ms autorepeat delay, when one Esc repeated closes a window more. The
# server and the program go when the script ends: by e2e_cleanup, or by the script's or a library's
# own cleanup, set before, which ends with it and is kept (wm_lib.sh's must end the window
# manager before its server).
e2e_start_xvfb() {
  local work=$1 depth=${2:-24}
  shift "$(($# < 2 ? $# : 2))"
  Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1024x768}x$depth" "$@" -nolisten tcp -noreset \
    -ardelay 30000 -arinterval 30000 3>"$work/display" \
    2>"$work/xvfb.log" &
  E2E_XVFB_PID=$!
  [[ -n $(trap -p EXIT) ]] || trap e2e_cleanup EXIT
  wait_until "$E2E_PATIENCE" test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -n1 "$work/display")"
}

# Stops the server e2e_start_xvfb started, for a script that goes on with another one.
e2e_stop_xvfb() {
  if [[ -n $E2E_XVFB_PID ]]; then
    kill "$E2E_XVFB_PID" 2>/dev/null || true
    wait "$E2E_XVFB_PID" 2>/dev/null || true
  fi
  E2E_XVFB_PID=
}

# Puts a stub xdg-open into $1/bin; each call appends "<number of arguments>:<first argument>"
# to $1/opened.log. Programs started by e2e_start_program find it first on their PATH.
e2e_stub_xdg_open() {
  local work=$1
  mkdir -p "$work/bin"
  cat >"$work/bin/xdg-open" <<STUB
#!/bin/sh
printf '%s:%s\n' "\$#" "\$1" >>"$work/opened.log"
STUB
  chmod +x "$work/bin/xdg-open"
  : >"$work/opened.log"
  E2E_OPENED_LOG=$work/opened.log
  E2E_STUB_PATH=$work/bin
}
opened_count() { wc -l <"$E2E_OPENED_LOG"; }
opened_count_is() { [[ $(opened_count) -eq $1 ]]; }
last_opened() { tail -n1 "$E2E_OPENED_LOG"; }

# Starts the program with the stub first on PATH (or with E2E_PROGRAM_PATH as its whole PATH),
# its output in $work/program.out and .err; under the commands in E2E_LAUNCHER (a checker such as
# valgrind) when set.
E2E_LAUNCHER=()
E2E_PROGRAM_PATH=
e2e_start_program() {
  local work=$1 program=$2
  # What became of each window, as the program saw it, for a failure's notes.
  PATH="${E2E_PROGRAM_PATH:-$E2E_STUB_PATH:$PATH}" ODDS_WINDOW_LOG="$work/window.log" \
    "${E2E_LAUNCHER[@]}" "$program" \
    >"$work/program.out" 2>"$work/program.err" &
  E2E_PROGRAM_PID=$!
}
program_exited() { ! kill -0 "$E2E_PROGRAM_PID" 2>/dev/null; }
# Waits for the program to end by itself and fails unless it ends with status 0.
e2e_expect_exit() {
  local work=$1 status=0
  wait_until "$E2E_PATIENCE" program_exited || fail "the program did not end"
  wait "$E2E_PROGRAM_PID" || status=$?
  E2E_PROGRAM_PID=
  [[ $status -eq 0 ]] || fail "the program ended with status $status: $(cat "$work/program.err")"
}
# The same, and silently.
e2e_expect_clean_exit() {
  e2e_expect_exit "$1"
  [[ ! -s "$1/program.err" ]] || fail "the program wrote to standard error: $(cat "$1/program.err")"
}

# xdotool's search with the arguments given, in X_FOUND (its output: the windows found, one a
# line, or what a command chained to the search printed); false where it finds none. xdotool stops
# at the first X error, having written nothing: a window destroyed while it walks the screen's
# windows (one the program closes, or a window manager's frame around it) would make any window
# look gone. Asked again then. Its error output is taken with its answer, which it then holds
# alone: no file, and no process but xdotool, as the waits ask this many times a second.
x_search_set() {
  local i
  for ((i = 0; i < 10; i++)); do
    X_FOUND=$(xdotool search "$@" 2>&1) && return 0
    [[ $X_FOUND == *"X Error"* ]] || break
  done
  X_FOUND=
  return 1
}
x_search() {
  x_search_set "$@" || return 1
  echo "$X_FOUND"
}
# Windows by title (an extended regular expression), visible ones only: the first in
# FOUND_WINDOW.
find_window() {
  FOUND_WINDOW=
  x_search_set --onlyvisible --name "$1" || return 1
  FOUND_WINDOW=${X_FOUND%%$'\n'*}
}
window_of() {
  find_window "$1" || true
  echo "$FOUND_WINDOW"
}
has_window() { find_window "$1"; }
no_window() { ! find_window "$1"; }

# Dialog units to pixels with the template font's base units (pixels per 4 horizontal and per 8
# vertical units), rounded to the nearest pixel; 8-point "MS Sans Serif" has 6 and 13.
DU_BASE_X=6
DU_BASE_Y=13
# du_pixels sets PX and PY to $1 horizontal and $2 vertical units; dux and duy print one.
du_pixels() {
  PX=$((($1 * DU_BASE_X * 2 + 4) / 8))
  PY=$((($2 * DU_BASE_Y * 2 + 8) / 16))
}
dux() { du_pixels "$1" 0 && echo "$PX"; }
duy() { du_pixels 0 "$1" && echo "$PY"; }

# Sets X and Y to the screen position of the client area of the window titled $1.
client_origin() {
  local geometry WINDOW WIDTH HEIGHT SCREEN
  # One xdotool run: the search's first window goes straight to the geometry query.
  x_search_set --onlyvisible --name "$1" getwindowgeometry --shell %1 || fail "no window titled '$1'"
  geometry=$X_FOUND
  eval "$geometry"
}

# Clicks the middle of the control at x, y with size cx, cy (dialog units) in window $1.
click_control() {
  local X Y
  client_origin "$1"
  click_middle_of "$2" "$3" "$4" "$5"
}
# Clicks the middle of the rectangle at x, y with size cx, cy (dialog units) from the client
# area's corner at X, Y.
click_middle_of() {
  local PX PY left top
  du_pixels "$1" "$2"
  left=$PX top=$PY
  du_pixels "$3" "$4"
  xdotool mousemove "$((X + left + PX / 2))" "$((Y + top + PY / 2))" click 1
}

# The mean colour of a control's rectangle on the screen, as "r g b" (0..255).
mean_colour() {
  local X Y
  client_origin "$1"
  import -window root "$E2E_WORK/screen.png"
  convert "$E2E_WORK/screen.png" -crop "$(dux "$4")x$(duy "$5")+$((X + $(dux "$2")))+$((Y + $(duy "$3")))" \
    -resize '1x1!' -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:
}
