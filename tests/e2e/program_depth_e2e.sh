#!/usr/bin/env bash
# The real program on screens of every kind X offers, each held against the same program on a
# 24-bit true-colour screen measured first in the same run: the pictures in the start window,
# the About box, the Statistics Casino window and a card of the Personal-mode window, averaged
# over blocks of 8 x 8 pixels (dithering mixes neighbouring colours; the mean of a block stays
# within a few steps), come within a tolerance of the reference's, channel by channel; a grey
# screen's within one of the reference's grey. The buttons' captions stay readable, and standard
# error holds one line exactly where the screen cannot show the pictures in their colours.
#   program_depth_e2e.sh PROGRAM WORK_DIR
set -euo pipefail
here=$(dirname "$0")
source "$here/e2e_lib.sh"
source "$here/program_lib.sh"
PROGRAM=$(realpath "$1")
WORK=$2
e2e_require_tools
rm -rf "$WORK"
mkdir -p "$WORK"

# The screens, as "NAME DEPTH CLASS TOLERANCE SAYS [XVFB ARGUMENTS...]": CLASS as Xvfb's -cc takes
# it (0 StaticGray, 3 PseudoColor, 4 TrueColor, 5 DirectColor); TOLERANCE the most a channel's
# blocks may differ from the reference's on average (of 255); SAYS what standard error holds:
# "-" nothing, "colours" the approximate-colours line, "grey" the shades-of-grey line. The
# first screen is the reference. A DirectColor default also offers TrueColor visuals of its
# depth, which the program takes; Xvfb's 8-bit screens offer no TrueColor of more than 8 bits
# but with alpha, so the program keeps their default visual.
SCREENS=(
  'truecolour-24 24 4 0 -'
  'truecolour-24-without-render 24 4 3 - -extension RENDER'
  'truecolour-16 16 4 3 -'
  'truecolour-15 15 4 3 -'
  'directcolour-24 24 5 3 -'
  'truecolour-8 8 4 3 colours'
  'pseudocolour-8 8 3 10 colours'
  'staticgray-8 8 0 3 grey'
)
declare -A SAYS=(
  [colours]='^holdem-odds: this 8-bit screen shows pictures in approximate colours$'
  [grey]='^holdem-odds: this 8-bit grey screen shows pictures in shades of grey$'
)

# Picture areas without buttons over them, as "WINDOW x y width height" in pixels of the client
# area, whole blocks: the start window's backdrop, the About box's above its button, the
# Statistics Casino chart below its button, and the king of hearts in the first card slot.
declare -A AREA=(
  [start]='start 0 0 456 296'
  [about]='about 0 0 648 424'
  [casino]='casino 0 24 584 328'
  [card]='personal 92 137 24 32'
)
BLOCK=8

# Screenshots are taken of the window itself, in its own visual and colormap: the whole
# screen reads in the default visual's, which is not the window's where the program has chosen
# another one (a DirectColor default's colours mean nothing to a TrueColor window's pixels).
shoot_window() {
  local id
  id=$(window_of "${WINDOW_TITLE[$1]}")
  [[ -n $id ]] || fail "no window '$1' to shoot"
  import -window "$id" "$E2E_WORK/$2.png"
}

# The area's blocks, one "r g b" line each (0..255), from a fresh screenshot.
blocks_of() {
  local window x y w h
  read -r window x y w h <<<"${AREA[$1]}"
  shoot_window "$window" window
  convert "$E2E_WORK/window.png" -crop "${w}x${h}+$x+$y" +repage \
    -scale "$((100 / BLOCK))%" -colorspace sRGB -type TrueColor -depth 8 txt:- |
    sed -n 's/^[0-9]*,[0-9]*: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'
}

# "dr dg db  ar ag ab": the mean difference of each channel from the reference's blocks (the
# cast), and the mean of its size (what the tolerance bounds); with GREY the reference is its
# grey, as a grey screen shows a colour (30% red, 59% green, 11% blue).
difference() {
  awk -v grey="$3" '
    NR == FNR { r[FNR] = $1; g[FNR] = $2; b[FNR] = $3; n = FNR; next }
    FNR <= n {
      if (grey) { y = 0.30 * r[FNR] + 0.59 * g[FNR] + 0.11 * b[FNR]; r[FNR] = g[FNR] = b[FNR] = y }
      d[1] += $1 - r[FNR]; d[2] += $2 - g[FNR]; d[3] += $3 - b[FNR]
      for (c = 1; c <= 3; ++c) { v = $c - (c == 1 ? r[FNR] : c == 2 ? g[FNR] : b[FNR]); a[c] += v < 0 ? -v : v }
      ++m
    }
    END {
      if (m != n || n == 0) { print "mismatch"; exit }
      printf "%+.1f %+.1f %+.1f  %.1f %.1f %.1f\n", d[1] / n, d[2] / n, d[3] / n, a[1] / n, a[2] / n, a[3] / n
    }' "$1" "$2"
}

# Whether every channel's mean block difference is within the tolerance.
within() {
  local -a v
  read -ra v <<<"$1"
  [[ ${#v[@]} -eq 6 ]] && awk -v t="$2" -v r="${v[3]}" -v g="${v[4]}" -v b="${v[5]}" \
    'BEGIN { exit !(r <= t && g <= t && b <= t) }'
}

# Keeps the window's last screenshot, the one its pictures were measured in, as $1.png.
keep_shot() { cp "$E2E_WORK/window.png" "$E2E_WORK/$1.png"; }

LAST_DIFFERENCE=
# On the reference screen: the area's blocks once two screenshots in a row agree (drawn) and
# they are not all one colour. Elsewhere: the blocks once they come within the tolerance.
area_settled() {
  blocks_of "$1" >"$E2E_WORK/$1.blocks"
  if [[ -z $REFERENCE_DIR ]]; then
    [[ -s $E2E_WORK/$1.previous ]] && cmp -s "$E2E_WORK/$1.blocks" "$E2E_WORK/$1.previous" &&
      (($(sort -u "$E2E_WORK/$1.blocks" | wc -l) > 4)) && return 0
    mv "$E2E_WORK/$1.blocks" "$E2E_WORK/$1.previous"
    return 1
  fi
  LAST_DIFFERENCE=$(difference "$REFERENCE_DIR/$1.blocks" "$E2E_WORK/$1.blocks" "$GREY")
  within "$LAST_DIFFERENCE" "$TOLERANCE"
}
check_area() {
  local screen=$1 area=$2
  if ! wait_until "$E2E_PATIENCE" area_settled "$area"; then
    shoot "failed-$area"
    fail "$screen: the $area pictures differ from the reference by '$LAST_DIFFERENCE' (mean difference of red, green, blue; mean size), more than $TOLERANCE"
  fi
  [[ -z $REFERENCE_DIR ]] || echo "$screen: $area $LAST_DIFFERENCE"
}

# The dark pixels of each caption, inside the button's frame, in DARK[button].
CAPTIONS=(expert new)
declare -A DARK=() REFERENCE_CAPTION=()
measure_captions() {
  local button x y cx cy
  use_units_of personal
  shoot_window personal captions
  for button in "${CAPTIONS[@]}"; do
    read -r x y cx cy <<<"$(control_rect personal "$button")"
    DARK[$button]=$(convert "$E2E_WORK/captions.png" \
      -crop "$(($(dux "$cx") - 4))x$(($(duy "$cy") - 4))+$(($(dux "$x") + 2))+$(($(duy "$y") + 2))" +repage \
      -colorspace sRGB -fx '(r+g+b)/3<0.25' -format '%[fx:int(mean*w*h+0.5)]' info:)
  done
}
# Each caption's dark pixels within a fifth (and a few pixels) of the reference's.
captions_match() {
  local button reference dark
  measure_captions
  for button in "${CAPTIONS[@]}"; do
    reference=${REFERENCE_CAPTION[$button]:-} dark=${DARK[$button]}
    if [[ -z $reference ]]; then
      ((dark > 5)) || return 1
    else
      ((dark - reference <= reference / 5 + 3 && reference - dark <= reference / 5 + 3)) || return 1
    fi
  done
}
check_captions() {
  local screen=$1 button
  wait_until "$E2E_PATIENCE" captions_match || {
    shoot "failed-captions"
    fail "$screen: the captions' dark pixels: $(for b in "${CAPTIONS[@]}"; do echo -n "$b ${DARK[$b]} (${REFERENCE_CAPTION[$b]:-text}) "; done)"
  }
  for button in "${CAPTIONS[@]}"; do
    REFERENCE_CAPTION[$button]=${REFERENCE_CAPTION[$button]:-${DARK[$button]}}
  done
}

court_card_shown() { measure personal 1 M1 && slot_shows M1 K.h; }

REFERENCE_DIR=
run_screen() {
  local screen=$1 depth=$2 class=$3 says=$5
  TOLERANCE=$4
  GREY=$([[ $class == 0 ]] && echo 1 || echo 0)
  shift 5
  E2E_WORK=$WORK/$screen
  mkdir -p "$E2E_WORK"
  e2e_start_xvfb "$E2E_WORK" "$depth" -cc "$class" "$@"
  e2e_stub_xdg_open "$E2E_WORK"
  e2e_start_program "$E2E_WORK" "$PROGRAM"
  expect_window start "$screen: the program started"
  check_area "$screen" start
  keep_shot start

  press start about
  expect_window about "$screen: About"
  check_area "$screen" about
  keep_shot about
  key_in about Escape
  expect_no_window about "$screen: Esc in About"

  press start statistics
  expect_window casino "$screen: Statistics"
  check_area "$screen" casino
  keep_shot casino
  key_in casino Escape
  expect_no_window casino "$screen: Esc in Statistics"

  press start personal
  expect_window personal "$screen: Personal mode"
  check_captions "$screen"
  press personal card.K.h
  # The reference's card is the king of hearts as a picture; the others' like it.
  if [[ -z $REFERENCE_DIR ]] && ! wait_until "$E2E_PATIENCE" court_card_shown; then
    shoot failed-court-card
    fail "$screen: the king of hearts is not shown as a picture: $(pixels_of M1)"
  fi
  check_area "$screen" card
  keep_shot personal
  key_in personal Tab
  key_in personal Escape

  e2e_expect_exit "$E2E_WORK"
  if [[ $says == - ]]; then
    [[ ! -s $E2E_WORK/program.err ]] || fail "$screen: the program wrote to standard error: $(cat "$E2E_WORK/program.err")"
  elif [[ $(wc -l <"$E2E_WORK/program.err") -ne 1 ]] || ! grep -Eq "${SAYS[$says]}" "$E2E_WORK/program.err"; then
    fail "$screen: standard error is not the one line '${SAYS[$says]}': $(cat "$E2E_WORK/program.err")"
  fi
  echo "$screen: says '$(cat "$E2E_WORK/program.err")' (${SECONDS}s into the run)"
  e2e_stop_xvfb
  REFERENCE_DIR=${REFERENCE_DIR:-$E2E_WORK}
}

for entry in "${SCREENS[@]}"; do
  # shellcheck disable=SC2086  # the entry is words
  run_screen $entry
done
echo "PASS"
