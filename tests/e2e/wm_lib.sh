# Window managers for the end-to-end scripts: start one by name on the script's X server, kill it
# as a crash would, start it again. Sourced after e2e_lib.sh; the X server must be up.
#
#   wm_installed NAME    true when the window manager NAME can be started here
#   wm_start NAME        starts it and waits until it has taken the screen; fails the test if not
#   wm_kill              kills the running one with SIGKILL (no clean hand-back of windows)
#   wm_stop              ends the running one politely (SIGTERM) and waits for it
#   wm_running           true while a window manager's record on the root names a live window
#   client_origin TITLE  the client area's place and size, asked of the server (replaces e2e_lib.sh's, which
#                        gives no size and, under a frame, the frame's place)
#
# Known names: openbox, xfwm4, i3, metacity, icewm. The running one is in WM_NAME, its process in
# WM_PID; e2e_cleanup is chained so that it goes with the script.

WM_NAME=
WM_PID=

# The client area of window $1 (title pattern) on the screen, in X, Y, WIDTH and HEIGHT, for
# e2e_lib.sh's clicks and checks: a reparenting window manager makes xdotool's geometry the
# frame's, so the server is asked for the absolute position.
client_origin() {
  local window
  window=$(window_of "$1")
  [[ -n $window ]] || fail "no window titled '$1'"
  read -r X Y WIDTH HEIGHT <<<"$(xwininfo -id "$window" |
    awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} /Width:/ {w = $2} /Height:/ {h = $2}
         END {print x, y, w, h}')"
}

wm_command_of() {
  case $1 in
  openbox) echo openbox ;;
  xfwm4) echo xfwm4 ;;
  i3) echo i3 ;;
  metacity) echo metacity ;;
  icewm) echo icewm ;;
  *) return 1 ;;
  esac
}

wm_installed() {
  local command
  command=$(wm_command_of "$1") || return 1
  command -v "$command" >/dev/null 2>&1 || return 1
  # xfwm4 and metacity want a session bus.
  case $1 in xfwm4 | metacity) command -v dbus-run-session >/dev/null 2>&1 || return 1 ;; esac
}

wm_running() {
  local supporting self
  supporting=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/ {print $NF}')
  [[ -n $supporting ]] || return 1
  self=$(xprop -id "$supporting" _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/ {print $NF}')
  [[ $self == "$supporting" ]]
}

# i3 needs a configuration without its first-start wizard and without a bar; focus follows
# clicks only, as on the other desktops.
wm_i3_config() {
  local config=$E2E_WORK/i3.config
  cat >"$config" <<'CONFIG'
font pango:monospace 8
focus_follows_mouse no
focus_on_window_activation focus
CONFIG
  echo "$config"
}

wm_start() {
  local name=$1 log=$E2E_WORK/wm-$1.log
  wm_installed "$name" || fail "window manager $name is not installed"
  case $name in
  openbox) openbox --sm-disable >>"$log" 2>&1 & ;;
  xfwm4) dbus-run-session -- xfwm4 --compositor=off >>"$log" 2>&1 & ;;
  i3) i3 -c "$(wm_i3_config)" >>"$log" 2>&1 & ;;
  metacity) dbus-run-session -- metacity --replace >>"$log" 2>&1 & ;;
  icewm) icewm >>"$log" 2>&1 & ;;
  esac
  WM_PID=$!
  WM_NAME=$name
  wait_until "$E2E_PATIENCE" wm_running || fail "$name did not start: $(cat "$log")"
}

# The process that owns the screen: under dbus-run-session it is a child of the one started.
wm_pids() {
  local command
  command=$(wm_command_of "$WM_NAME") || return 0
  pgrep -x "$command" -P "$WM_PID" 2>/dev/null || true
  echo "$WM_PID"
}

wm_gone() { ! wm_running; }

# Sends signal $1 to the running window manager and waits for the process started.
wm_signal() {
  local pid
  for pid in $(wm_pids); do kill "-$1" "$pid" 2>/dev/null || true; done
  wait "$WM_PID" 2>/dev/null || true
  WM_PID=
}

wm_kill() {
  [[ -n $WM_PID ]] || return 0
  wm_signal KILL
  wait_until "$E2E_PATIENCE" wm_gone || fail "$WM_NAME still holds the screen after it was killed"
}

wm_stop() {
  [[ -n $WM_PID ]] || return 0
  wm_signal TERM
}

wm_cleanup() {
  if [[ -n $WM_PID ]]; then
    local pid
    for pid in $(wm_pids); do kill -KILL "$pid" 2>/dev/null || true; done
  fi
  e2e_cleanup
}
trap wm_cleanup EXIT
