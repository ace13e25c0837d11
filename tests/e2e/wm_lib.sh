# Window managers for the end-to-end scripts: start one by name on the script's X server, kill it
# as a crash would, start it again. Sourced after e2e_lib.sh; the X server must be up.
#
#   wm_installed NAME    true when the window manager NAME can be started here
#   wm_start NAME        starts it and waits until it has taken the screen; fails the test if not
#   wm_start_or_skip NAME  the same, but skips the test (exits 77) where NAME is not installed;
#                        nothing for "none" (a bare X server)
#   wm_kill              kills the running one with SIGKILL (no clean hand-back of windows)
#   wm_stop              ends the running one politely (SIGTERM) and waits for it
#   wm_replace           starts it again with --replace, as a user restarts it in place: the new
#                        one takes the screen over from the running one, which exits
#   wm_replaces          true where the running one can be so replaced
#   wm_running           true while a window manager runs, by the ICCCM's signs (it owns the WM_S0
#                        selection or holds the root's redirection), so also for one that keeps no
#                        EWMH record; needs the test client E2E_OUTSIDE_CLIENT
#   wm_restore WINDOW    restores a minimised window as the user does from a taskbar, or under a
#                        window manager without one by mapping it (the ICCCM's restore)
#   wm_state WINDOW      what the window manager records of X window WINDOW: Normal, Iconic or nothing
#   viewable WINDOW      true while X window WINDOW is on the screen
#   wm_focus_follows_pointer  true where the keyboard goes to the window under the pointer (twm)
#   client_origin TITLE  the client area's place and size, asked of the server (replaces e2e_lib.sh's, which
#                        gives no size and, under a frame, the frame's place)
#   frame_rect TITLE     the frame of the window as the user sees it, "x y width height"
#   work_area            the work area "x y width height": the window manager's, else the screen
#   expect_centred NAME RECT WHAT  fails unless the frame of window NAME (from WINDOW_TITLE) is
#                        centred on RECT, "x y width height", to 2 pixels
#
# Known names: openbox, xfwm4, i3, metacity, kwin, fluxbox, icewm, dwm (does not reparent), twm
# (ICCCM only), the tiling herbstluftwm, spectrwm and matchbox, pekwm and sawfish, wmaker, fvwm,
# marco, ctwm, compiz and cwm, and jwm, blackbox, mutter, awesome, bspwm, ratpoison, notion,
# evilwm and xmonad. The running one is in WM_NAME, its process in
# WM_PID, the process groups of every one started in WM_GROUPS; e2e_cleanup is chained so that
# they go with the script.

WM_NAME=
WM_PID=
WM_GROUPS=()
# Marks every process this script starts, window managers included, in its environment.
export E2E_WM_SCRIPT=$$

# The client area of window $1 (title pattern) on the screen, in X, Y, WIDTH and HEIGHT, for
# e2e_lib.sh's clicks and checks: a reparenting window manager makes xdotool's geometry the
# frame's, so the server is asked for the absolute position.
client_origin() {
  local window
  window=$(window_of "$1") || true
  [[ -n $window ]] || fail "no window titled '$1'"
  read -r X Y WIDTH HEIGHT <<<"$(xwininfo -id "$window" |
    awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} /Width:/ {w = $2} /Height:/ {h = $2}
         END {print x, y, w, h}')"
}

# The window the window manager put window $1 in (its ancestor just below the root), or the
# window itself without one.
frame_of() {
  local window=$1 parent root
  root=$(xwininfo -root | awk '/Window id:/ {print $4}')
  while :; do
    parent=$(xwininfo -tree -id "$window" | awk '/Parent window id:/ {print $4}')
    [[ -z $parent || $parent == "$root" ]] && break
    window=$parent
  done
  echo "$window"
}

# X window $1 above X window $2 as the server stacks them: of their ancestors that share a parent,
# the one of $1 comes first among that parent's children (xwininfo lists them top first). Asked
# of the server, not of a window manager's record, which some keep late or not at all. One look
# at the whole tree, where a walk up from each window would ask once a level.
server_stacks_above() {
  local tree upper lower
  tree=$(xwininfo -root -tree 2>/dev/null) || return 1
  printf -v upper '0x%x' "$1"
  printf -v lower '0x%x' "$2"
  awk -v a="$upper" -v b="$lower" '
    # A window line: its depth by its indent, its parent the last window one level out.
    /^ *0x[0-9a-f]+ / {
      depth = match($0, /[^ ]/)
      if (base == "") base = depth
      at[depth] = $1
      parent[$1] = depth == base ? "root" : at[depth - 3]
      line[$1] = NR
    }
    END {
      if (!(a in parent) || !(b in parent)) exit 1
      # An empty parent (a tree drawn otherwise than expected) ends each walk up.
      for (w = b; w != "root" && w != ""; w = parent[w]) ofb[w] = 1
      ofb["root"] = 1
      # x: the lowest ancestor the two share; ca and cb: its children on the way to each.
      for (x = a; x != "" && !(x in ofb); x = parent[x]) ca = x
      if (x == "") exit 1
      for (y = b; y != x && y != ""; y = parent[y]) cb = y
      exit !(y == x && ca != "" && cb != "" && line[ca] < line[cb])
    }' <<<"$tree"
}

# The frame of window $1 (title pattern) as the user sees it, "x y width height": by the frame
# extents the window manager tells, else (i3 tells none for floating windows) by the window it put
# the client in.
frame_rect() {
  local window extents left right top bottom
  window=$(window_of "$1") || true
  client_origin "$1"
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ,)
  if [[ -n $extents && $extents != "0 0 0 0" ]]; then
    read -r left right top bottom <<<"$extents"
    echo "$((X - left)) $((Y - top)) $((WIDTH + left + right)) $((HEIGHT + top + bottom))"
    return
  fi
  xwininfo -id "$(frame_of "$window")" |
    awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} /Width:/ {w = $2} /Height:/ {h = $2}
         END {print x, y, w, h}'
}

# The work area "x y width height": the window manager's, else the whole screen.
work_area() {
  local area
  area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= //p' | tr -d , | cut -d' ' -f1-4)
  [[ -n $area ]] || area="0 0 $(xwininfo -root | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')"
  echo "$area"
}

# How far the frame of window $1 is from centred on the rectangle "x y width height" $2 (named
# $3): OFF_X and OFF_Y, and what was measured in CENTRE_NOTE.
centre_offsets() {
  local frame_x frame_y frame_w frame_h x y w h want_x want_y
  read -r frame_x frame_y frame_w frame_h <<<"$(frame_rect "${WINDOW_TITLE[$1]}")"
  read -r x y w h <<<"$2"
  want_x=$((x + (w - frame_w) / 2))
  want_y=$((y + (h - frame_h) / 2))
  CENTRE_NOTE="${WM_NAME:-no window manager}: $1's frame ${frame_w}x$frame_h at $frame_x,$frame_y; centred on $3 would be $want_x,$want_y"
  OFF_X=$((frame_x - want_x))
  OFF_Y=$((frame_y - want_y))
}
is_centred() {
  centre_offsets "$@"
  ((${OFF_X#-} <= 2 && ${OFF_Y#-} <= 2))
}

# Fails unless the frame of window $1 is centred on the rectangle "x y width height" $2 (named $3)
# to 2 pixels. A window at rest may still be moved: a window manager that tells its frame late
# (compiz's frames are drawn by another client) has the program centre the window by it then.
expect_centred() {
  local centred=yes
  wait_until "$E2E_PATIENCE" is_centred "$1" "$2" "$3" || centred=
  echo "$CENTRE_NOTE"
  [[ -n $centred ]] || fail "$1's frame is $OFF_X, $OFF_Y pixels off the centre of $3"
}

wm_command_of() {
  case $1 in
  openbox) echo openbox ;;
  xfwm4) echo xfwm4 ;;
  i3) echo i3 ;;
  metacity) echo metacity ;;
  kwin) echo kwin_x11 ;;
  fluxbox) echo fluxbox ;;
  icewm) echo icewm ;;
  dwm) echo dwm ;;
  twm) echo twm ;;
  herbstluftwm) echo herbstluftwm ;;
  spectrwm) echo spectrwm ;;
  matchbox) echo matchbox-window-manager ;;
  pekwm) echo pekwm ;;
  sawfish) echo sawfish ;;
  wmaker | fvwm | marco | ctwm | compiz | cwm) echo "$1" ;;
  jwm | blackbox | mutter | awesome | bspwm | ratpoison | notion | evilwm | xmonad) echo "$1" ;;
  *) return 1 ;;
  esac
}

wm_installed() {
  local command
  command=$(wm_command_of "$1") || return 1
  command -v "$command" >/dev/null 2>&1 || return 1
  # xfwm4, metacity and kwin want a session bus.
  case $1 in xfwm4 | metacity | kwin | marco | mutter | compiz) command -v dbus-run-session >/dev/null 2>&1 || return 1 ;; esac
  case $1 in bspwm) command -v bspc >/dev/null 2>&1 || return 1 ;; esac
}

# twm, ratpoison and xmonad (in its default configuration) keep no EWMH record on the root; dwm
# keeps one but only marks a window that a taskbar asks to activate (_NET_ACTIVE_WINDOW) as urgent.
wm_keeps_record() { [[ ! $WM_NAME =~ ^(twm|ratpoison|xmonad)$ ]]; }
wm_activates() { [[ $WM_NAME != dwm && $WM_NAME != twm ]]; }
# twm gives the keyboard to the window under the pointer: its user points at a window to type in it.
wm_focus_follows_pointer() { [[ $WM_NAME == twm ]]; }

wm_running() {
  [[ -x ${E2E_OUTSIDE_CLIENT:-} ]] || fail "E2E_OUTSIDE_CLIENT names no program"
  "$E2E_OUTSIDE_CLIENT" wm-running
}

# The EWMH record on the root names a live window (one that exited may leave it naming its dead
# window).
wm_record_live() {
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

# A home of its own for a window manager that writes its settings there on its first start: none
# is shared between two tests running side by side. Kept between the starts of one test.
wm_home() {
  local home=$E2E_WORK/home-$1
  mkdir -p "$home"
  echo "$home"
}

# The configurations fvwm and ctwm need to keep the keyboard following clicks only, as on the
# other desktops, with several desktops; written into the directory $2, each returns its file.
wm_config() {
  local name=$1 dir=$2
  case $name in
  fvwm)
    cat >"$dir/fvwm.config" <<'CONFIG'
Style * ClickToFocus
EwmhNumberOfDesktops 4
CONFIG
    echo "$dir/fvwm.config" ;;
  ctwm)
    cat >"$dir/ctwm.config" <<'CONFIG'
ClickToFocus
RandomPlacement
UsePPosition "on"
WorkSpaces { "one" "two" "three" "four" }
CONFIG
    echo "$dir/ctwm.config" ;;
  jwm)
    sed 's|<FocusModel>sloppy</FocusModel>|<FocusModel>click</FocusModel>|' /etc/jwm/system.jwmrc >"$dir/.jwmrc"
    echo "$dir/.jwmrc" ;;
  awesome)
    # The stock configuration less its focus following the pointer.
    awk '/^client.connect_signal\("mouse::enter"/ {skip = 1} skip && /^end\)/ {skip = 0; next} !skip' \
      /etc/xdg/awesome/rc.lua >"$dir/rc.lua"
    echo "$dir/rc.lua" ;;
  bspwm)
    cat >"$dir/bspwmrc" <<'CONFIG'
#!/bin/sh
bspc monitor -d one two three four
bspc config focus_follows_pointer false
CONFIG
    chmod +x "$dir/bspwmrc"
    echo "$dir/bspwmrc" ;;
  esac
}

# Taken the screen, and where it keeps one, written its record.
# openbox takes the screen and writes its record some tens of milliseconds before it handles a map:
# a window mapped in between is never framed (the program's as a bare FLTK window's, every time
# when started at once). Under openbox, ready is framing a window of the test client's.
wm_frames_late() { [[ $WM_NAME == openbox ]]; }
wm_ready() {
  wm_running && { ! wm_keeps_record || wm_record_live; } &&
    { ! wm_frames_late || "$E2E_OUTSIDE_CLIENT" wm-frames; }
}

# kwin takes many seconds to start on a busy machine.
E2E_WM_PATIENCE=$E2E_PATIENCE
wm_patience() { if [[ $WM_NAME == kwin ]]; then echo $((E2E_WM_PATIENCE * 6)); else echo "$E2E_WM_PATIENCE"; fi; }

# Starts window manager $1, taking the screen over from a running one where $2 is "replace", in a
# process group of its own: whatever it starts (its session bus, the copy of itself kwin's crash
# handler starts again) stays in the group and goes with it. The group's leader is WM_PID.
wm_launch() {
  local name=$1 log=$E2E_WORK/wm-$1.log
  local -a replace=()
  [[ ${2:-} != replace ]] || replace=(--replace)
  case $name in
  openbox) setsid openbox --sm-disable "${replace[@]}" >>"$log" 2>&1 & ;;
  xfwm4) setsid dbus-run-session -- xfwm4 --compositor=off "${replace[@]}" >>"$log" 2>&1 & ;;
  i3) setsid i3 -c "$(wm_i3_config)" "${replace[@]}" >>"$log" 2>&1 & ;;
  metacity) setsid dbus-run-session -- metacity --replace >>"$log" 2>&1 & ;;
  # KDE_DEBUG keeps the crash dialog away: it would outlive the screen.
  kwin) KDE_DEBUG=1 KWIN_COMPOSE=N QT_QPA_PLATFORM=xcb setsid dbus-run-session -- kwin_x11 --replace >>"$log" 2>&1 & ;;
  # A home of its own: fluxbox's wallpaper script keeps one line a display in a file there, and
  # two tests side by side writing it at once left two lines for one display, which the script
  # started again read as a missing wallpaper and answered with a message window that took the
  # keyboard.
  fluxbox) HOME=$(wm_home fluxbox) setsid fluxbox -no-slit -no-toolbar >>"$log" 2>&1 & ;;
  icewm) setsid icewm "${replace[@]}" >>"$log" 2>&1 & ;;
  dwm) setsid dwm >>"$log" 2>&1 & ;;
  twm) setsid twm >>"$log" 2>&1 & ;;
  # Every window tiled, none floating: no rule of a configuration makes a dialog float.
  herbstluftwm)
    printf '#!/bin/sh\n' >"$E2E_WORK/autostart"
    chmod +x "$E2E_WORK/autostart"
    setsid herbstluftwm --autostart "$E2E_WORK/autostart" >>"$log" 2>&1 &
    ;;
  # Its own configuration, without the bar, which would start a clock program.
  spectrwm)
    printf 'bar_enabled = 0\n' >"$E2E_WORK/spectrwm.conf"
    HOME=$E2E_WORK setsid spectrwm -c "$E2E_WORK/spectrwm.conf" >>"$log" 2>&1 &
    ;;
  matchbox) setsid matchbox-window-manager -use_titlebar yes >>"$log" 2>&1 & ;;
  pekwm) HOME=$E2E_WORK setsid pekwm >>"$log" 2>&1 & ;;
  sawfish) setsid sawfish >>"$log" 2>&1 & ;;
  wmaker) HOME=$(wm_home wmaker) setsid wmaker --no-dock --no-clip >>"$log" 2>&1 & ;;
  fvwm) HOME=$(wm_home fvwm) setsid fvwm -f "$(wm_config fvwm "$E2E_WORK")" >>"$log" 2>&1 & ;;
  # marco and compiz keep their settings in memory: nothing written to a home shared between tests.
  marco) GSETTINGS_BACKEND=memory setsid dbus-run-session -- marco --replace >>"$log" 2>&1 & ;;
  ctwm) setsid ctwm -f "$(wm_config ctwm "$E2E_WORK")" >>"$log" 2>&1 & ;;
  compiz)
    GSETTINGS_BACKEND=memory setsid dbus-run-session -- compiz --replace core decoration place move resize minimize wall \
      >>"$log" 2>&1 & ;;
  cwm) setsid cwm >>"$log" 2>&1 & ;;
  jwm)
    wm_config jwm "$(wm_home jwm)" >/dev/null
    HOME=$(wm_home jwm) setsid jwm >>"$log" 2>&1 & ;;
  blackbox) HOME=$(wm_home blackbox) setsid blackbox >>"$log" 2>&1 & ;;
  # mutter keeps its settings in memory as marco does.
  mutter) GSETTINGS_BACKEND=memory setsid dbus-run-session -- mutter --x11 --replace >>"$log" 2>&1 & ;;
  awesome) setsid awesome -c "$(wm_config awesome "$E2E_WORK")" "${replace[@]}" >>"$log" 2>&1 & ;;
  bspwm) setsid bspwm -c "$(wm_config bspwm "$E2E_WORK")" >>"$log" 2>&1 & ;;
  ratpoison) HOME=$(wm_home ratpoison) setsid ratpoison >>"$log" 2>&1 & ;;
  # A fresh home makes notion greet with a message window, which it puts in the program's tile in
  # front of the window started: the mark it leaves once greeted is laid down beforehand.
  notion)
    mkdir -p "$(wm_home notion)/.notion"
    touch "$(wm_home notion)/.notion/.welcome_msg_displayed"
    HOME=$(wm_home notion) setsid notion >>"$log" 2>&1 &
    ;;
  evilwm) setsid evilwm >>"$log" 2>&1 & ;;
  xmonad) HOME=$(wm_home xmonad) setsid xmonad "${replace[@]}" >>"$log" 2>&1 & ;;
  esac
  WM_PID=$!
  WM_GROUPS+=("$WM_PID")
  WM_NAME=$name
}

wm_start() {
  local name=$1
  wm_installed "$name" || fail "window manager $name is not installed"
  wm_launch "$name"
  wait_until "$(wm_patience)" wm_ready || fail "$name did not start: $(cat "$E2E_WORK/wm-$name.log")"
  # kwin goes on starting for seconds after it has taken the screen, and frames nothing meanwhile:
  # every wait under it gets its patience.
  E2E_PATIENCE=$(wm_patience)
}

wm_start_or_skip() {
  [[ $1 != none ]] || return 0
  wm_installed "$1" || { echo "SKIP: window manager $1 is not installed"; exit "$E2E_SKIP"; }
  wm_start "$1"
}

# The process that owns the screen: under dbus-run-session it is a child of the one started.
wm_pids() {
  local command
  command=$(wm_command_of "$WM_NAME") || return 0
  pgrep -x "$command" -P "$WM_PID" 2>/dev/null || true
  echo "$WM_PID"
}

wm_gone() { ! wm_running; }

# Sends signal $1 to the running window manager and waits for the process started; what is left
# of its group then goes too.
wm_signal() {
  local pid
  local -a pids
  read -ra pids <<<"$(wm_pids | tr '\n' ' ')"
  for pid in "${pids[@]}"; do kill "-$1" "$pid" 2>/dev/null || true; done
  # A manager told to end hands its windows back first, and may still be at it after the session
  # bus it runs under has gone: killed on the way, it leaves a window it had taken out of its save
  # set in a frame the server destroys, and the window goes with it.
  for pid in "${pids[@]}"; do wait_until "$(wm_patience)" process_ended "$pid" || true; done
  wait "$WM_PID" 2>/dev/null || true
  kill -KILL -- "-$WM_PID" 2>/dev/null || true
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

wm_replaces() { [[ $WM_NAME =~ ^(openbox|xfwm4|i3|metacity|kwin|icewm)$ ]]; }
# Whether process $1 has ended: gone, or a child of this shell not yet waited for.
process_ended() { [[ ! -e /proc/$1 || $(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f1) == Z ]]; }

wm_replace() {
  local name=$WM_NAME old=$WM_PID
  wm_replaces || fail "$name cannot take the screen over from a running one"
  wm_launch "$name" replace
  wait_until "$(wm_patience)" process_ended "$old" || fail "the $name replaced did not exit"
  wait "$old" 2>/dev/null || true
  kill -KILL -- "-$old" 2>/dev/null || true
  wait_until "$(wm_patience)" wm_ready || fail "$name did not take the screen over: $(cat "$E2E_WORK/wm-$name.log")"
}

# What the manager records of X window $1 in WM_STATE_NOW; wm_state prints it. Each asks X once,
# and nothing else: the waits ask this many times a second.
wm_state_of() {
  WM_STATE_NOW=$(xprop -id "$1" WM_STATE 2>/dev/null) || true
  [[ $WM_STATE_NOW =~ "window state: "([A-Za-z]+) ]] && WM_STATE_NOW=${BASH_REMATCH[1]} || WM_STATE_NOW=
}
wm_state() {
  wm_state_of "$1"
  echo "$WM_STATE_NOW"
}
is_iconic() { wm_state_of "$1" && [[ $WM_STATE_NOW == Iconic ]]; }
viewable() {
  local info
  info=$(xwininfo -id "$1" 2>/dev/null) && [[ $info == *"Map State: IsViewable"* ]]
}
# The parent of X window $1 where the running manager holds it in a frame window of its own
# (compiz draws its frames around the window), empty where not.
frames_window() {
  local tree
  tree=$(xwininfo -tree -id "$1" 2>/dev/null) || return 0
  if [[ $tree != *"Parent window id: "*"(the root window)"* && $tree =~ "Parent window id: "(0x[0-9a-f]+) ]]; then
    echo "${BASH_REMATCH[1]}"
  fi
}
# A manager takes the screen before it frames the windows there: a key sent on the way, as the
# window is unmapped to go into its frame, reaches no window, and a request about a window it has
# not yet taken over is lost. Once the manager started again, waits for X window $1 to be in a
# frame other than $2, frames_window's answer under the manager before (the server may not yet
# have taken the old one away as the new manager runs); nothing where that manager framed none.
framed_anew() {
  local frame
  frame=$(frames_window "$1")
  [[ -n $frame && $frame != "$2" ]]
}
expect_framed_again() {
  [[ -z $2 ]] || wait_until "$E2E_PATIENCE" framed_anew "$1" "$2" || fail "$WM_NAME started again did not frame window $1"
}
# mutter composites the screen while it runs: a window it minimises or keeps on another desktop
# stays mapped, and it only stops drawing it.
wm_composites() { [[ $WM_NAME == mutter ]] && wm_running; }
# Window $1 is drawn on the screen: viewable and, under a compositing window manager, neither
# minimised nor on a desktop other than the one shown.
on_screen() {
  viewable "$1" || return 1
  wm_composites || return 0
  local desktop shown
  desktop=$(xprop -id "$1" _NET_WM_DESKTOP 2>/dev/null | awk '{print $3}')
  shown=$(xprop -root _NET_CURRENT_DESKTOP 2>/dev/null | awk '{print $3}')
  [[ $(wm_state "$1") == Normal && (-z $desktop || $desktop == 4294967295 || $desktop == "$shown") ]]
}

# The xdotool command that restores a window: where activation is not answered, a map.
wm_restore_command() { if wm_activates; then echo windowactivate; else echo windowmap; fi; }
wm_restore() { xdotool "$(wm_restore_command)" "$1"; }

# A window manager may leave its process group: kwin starts itself again, detached, after a
# crash, and one left running would take the next X server given the same display number, where
# it fights that test's window manager. Every process the script started goes before its server,
# which e2e_cleanup ends last.
wm_cleanup() {
  local group environ pid
  for group in "${WM_GROUPS[@]}"; do kill -KILL -- "-$group" 2>/dev/null || true; done
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    [[ $pid != "${E2E_XVFB_PID:-}" ]] || continue
    if grep -qxz "E2E_WM_SCRIPT=$E2E_WM_SCRIPT" "$environ" 2>/dev/null; then
      kill -KILL "$pid" 2>/dev/null || true
    fi
  done
  e2e_cleanup
}
trap wm_cleanup EXIT
