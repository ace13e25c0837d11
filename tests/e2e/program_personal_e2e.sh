#!/usr/bin/env bash
# The real program on a real X server, driven like a user into the Personal-mode window: real
# clicks at pixel positions computed from the templates, then the card slots, the card buttons
# and the result texts checked on screenshots, Space held as the program starts and on a button
# that hands over, and Esc to end.
#   program_personal_e2e.sh PROGRAM WORK_DIR
set -euo pipefail
here=$(dirname "$0")
source "$here/e2e_lib.sh"
source "$here/program_lib.sh"
e2e_require_tools xset
program_e2e_setup "$@"

# Slots and the cards they must show, as "SLOT CARD" pairs; true when every pair holds on a new
# screenshot.
SLOTS=(M1 M2 T1 T2 T3 T4 T5)
slots_show() {
  measure personal 1 "${SLOTS[@]}"
  while (($#)); do
    slot_shows "$1" "$2" || return 1
    shift 2
  done
}
expect_slots() {
  local step=$1 slot
  shift
  wait_until "$E2E_PATIENCE" slots_show "$@" && return
  for slot in "${SLOTS[@]}"; do echo "  $slot: $(pixels_of "$slot")" >&2; done
  shoot failed
  fail "$step: the slots do not show $*"
}
# Which of the result texts (Win, Now, the combination) show text, e.g. "win now combination".
results_shown() {
  local shown=() area
  for area in win now combination; do
    if shows_text "$area"; then shown+=("$area"); fi
  done
  echo "${shown[*]}"
}
results_are() { measure personal 0 win now combination && [[ $(results_shown) == "$1" ]]; }
expect_results() {
  wait_until "$E2E_PATIENCE" results_are "$2" && return
  shoot failed
  fail "$1: results shown: '$(results_shown)', not '$2'"
}
# A card button drawn disabled has grey text, an enabled one black text.
expect_card_buttons() {
  local state=$1 card
  shift
  measure personal 2 "${@/#/card.}"
  for card in "$@"; do
    if [[ $state == enabled ]]; then
      shows_text "card.$card" || fail "the card button $card is not drawn enabled"
    else
      ! shows_text "card.$card" || fail "the card button $card is not drawn disabled"
    fi
  done
}

# A held key repeated the way a desktop repeats it, after 0.2 s and then 40 times a second, while
# Space is held; otherwise, as the server was started, not at all.
space_down() {
  xset r on
  xset r rate 200 40
  xdotool keydown space
}
space_up() {
  xdotool keyup space
  xset r off
}
# Held long enough for the server to repeat the key 40 times: what the program makes of them is
# checked after, as it may read them late.
hold_space() { sleep 1.2; }
# The mean brightness, 0 to 255, of the third line from the top of flat button $2 in window $1.
# The focused button has a double black frame; inside it, that line is of the face colour (206)
# at rest and grey (128) pushed; a window not painted yet is black.
inner_top_brightness() {
  local x y cx cy X Y
  window_up "$1" || return 1
  read -r x y cx cy <<<"$(control_rect "$1" "$2")"
  use_units_of "$1"
  client_origin "${WINDOW_TITLE[$1]}"
  convert x:root -crop "$(($(dux "$cx") - 8))x1+$((X + $(dux "$x") + 4))+$((Y + $(duy "$y") + 2))" \
    -format '%[fx:int(255*mean)]' info:
}
drawn_pushed() {
  local brightness
  brightness=$(inner_top_brightness "$1" "$2") && ((brightness > 100 && brightness < 160))
}
drawn_at_rest() {
  local brightness
  brightness=$(inner_top_brightness "$1" "$2") && ((brightness > 190))
}

# --- Space held as the program starts: "Close", which has the keyboard, is pressed neither by the
# key's repeats nor by its release; the click that follows is handled after them. -----------------
space_down
start_ns=$(date +%s%N)
e2e_start_program "$E2E_WORK" "$PROGRAM"
expect_window start "the program started"
echo "start to window: $((($(date +%s%N) - start_ns) / 1000000)) ms"
wait_until "$E2E_PATIENCE" has_focus start || fail "the start window did not get the keyboard"
hold_space
! program_exited || fail "Space held as the program started ended it"
space_up
press start personal
expect_window personal "Personal mode"
expect_no_window start "Personal mode"
expect_slots "a new hand" M1 back M2 back T1 back T2 back T3 back T4 back T5 back
expect_results "a new hand" ""
expect_card_buttons enabled K.h A.s 7.d 10.c Q.s 2.h

# --- "10" whole on its narrow button: its "0" reaches into the margin inside the button's border,
# which a caption clipped to that margin would cut ("1C"). The count is of dark pixels in the two
# columns inside the right border, top and bottom border rows left out. ---------------------------
ten_right_margin_dark() {
  local X Y x y cx cy left top w h
  use_units_of personal
  client_origin "${WINDOW_TITLE[personal]}"
  read -r x y cx cy <<<"$(control_rect personal card.10.s)"
  left=$((X + $(dux "$x")))
  top=$((Y + $(duy "$y")))
  w=$(dux "$cx")
  h=$(duy "$cy")
  convert x:root -crop "2x$((h - 6))+$((left + w - 3))+$((top + 3))" -depth 8 txt:- |
    awk -F'[(),]+' '!/^#/ && ($3 + $4 + $5) / 3 < 64 { n++ } END { print n + 0 }'
}
ten_dark=$(ten_right_margin_dark)
echo "dark pixels of \"10\" inside the right border: $ten_dark"
((ten_dark > 4)) || { shoot ten_cut; fail "the \"10\" caption is cut at its right margin"; }

# --- Two hole cards: their pictures, and the pre-flop value beside "Win :" alone. --------------------
press personal card.K.h
press personal card.A.s
expect_slots "two hole cards" M1 K.h M2 A.s T1 back T2 back T3 back T4 back T5 back
expect_results "two hole cards" "win"

# --- The flop: five pictures, and all three results. ------------------------------------------------
press personal card.7.d
press personal card.10.c
press personal card.Q.s
expect_slots "the flop" M1 K.h M2 A.s T1 7.d T2 10.c T3 Q.s T4 back T5 back
expect_results "the flop" "win now combination"
expect_card_buttons disabled K.h A.s 7.d 10.c Q.s
shoot flop
expect_card_buttons enabled 2.h K.s A.h

# --- A flop card taken back: the back again, its button usable, the results cleared; the next card
# fills that slot. ---------------------------------------------------------------------------------
press personal T2
expect_slots "T2 taken back" M1 K.h M2 A.s T1 7.d T2 back T3 Q.s T4 back T5 back
expect_results "T2 taken back" ""
expect_card_buttons enabled 10.c
press personal card.2.h
expect_slots "a new T2" M1 K.h M2 A.s T1 7.d T2 2.h T3 Q.s T4 back T5 back
expect_results "a new T2" "win now combination"

# --- Space held on "Expert": drawn pushed while held, its repeats press nothing, and it hands over
# once, when let go. "New" and 11 Tabs bring the keyboard to "Expert". ----------------------------
press personal new
key_in personal Tab
xdotool key --delay 20 Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab
wait_until "$E2E_PATIENCE" drawn_at_rest personal expert || fail "Expert is not drawn at rest"
personal_window=$(window_of "${WINDOW_TITLE[personal]}")
same_personal() { [[ $(window_of "${WINDOW_TITLE[personal]}") == "$personal_window" ]] && window_gone expert; }
space_down
wait_until "$E2E_PATIENCE" drawn_pushed personal expert ||
  fail "Expert is not drawn pushed while Space is held"
hold_space
stays same_personal || fail "Space held on Expert handed over before it was let go"
space_up
expect_window expert "Space let go on Expert"
expect_no_window personal "Space let go on Expert"
expert_window=$(window_of "${WINDOW_TITLE[expert]}")
same_expert() { [[ $(window_of "${WINDOW_TITLE[expert]}") == "$expert_window" ]] && window_gone personal; }
stays same_expert || fail "Space let go on Expert handed over more than once"
press expert personal
expect_window personal "Personal from Expert"

# --- Esc ends the program, once a control has the focus. -------------------------------------------
key_in personal Tab
key_in personal Escape
e2e_expect_clean_exit "$E2E_WORK"
echo "PASS"
