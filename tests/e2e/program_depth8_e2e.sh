#!/usr/bin/env bash
# The real program on an 8-bit screen (256 colours through a colormap, a PseudoColor visual)
# held against the same program on a true-colour screen, measured first in the same run: the
# buttons' captions as much ink as there, a court card's picture a picture, and the backdrops of
# the About box and the start window their colours there, the About box's bottom band included.
# Where the X server cannot render the pictures in full colour (here: no Render extension), the
# text stays readable and the program says once on standard error that the colours are
# approximate; otherwise it says nothing.
#   program_depth8_e2e.sh PROGRAM WORK_DIR
set -euo pipefail
here=$(dirname "$0")
source "$here/e2e_lib.sh"
source "$here/program_lib.sh"
PROGRAM=$(realpath "$1")
WORK=$2
e2e_require_tools
rm -rf "$WORK"
mkdir -p "$WORK"

# The screens, as "NAME DEPTH COLOURS [XVFB ARGUMENTS...]"; COLOURS says whether the pictures
# keep their colours ("full") or the program announces that they cannot ("approximate"). The
# first screen is the reference the others are measured against.
SCREENS=(
  'truecolour 24 full'
  'pseudocolour 8 full'
  'pseudocolour-without-render 8 approximate -extension RENDER'
)

# Areas of plain backdrop, as "WINDOW x y cx cy" in the window's dialog units: the About box's
# upper left and its bottom band below the chips, and the start window's top left corner.
declare -A AREA=(
  [about.backdrop]='about 14 93 40 92'
  [about.bottom]='about 107 262 240 15'
  [start.backdrop]='start 7 3 40 25'
)
# The same channel of two mean colours differs by at most this much (of 255): dithering mixes
# neighbouring colours, and the mean of an area stays within a few steps.
COLOUR_TOLERANCE=8
# Buttons whose captions are compared, in the Personal-mode window.
CAPTIONS=(expert new)

declare -A REFERENCE=()
colour_of() {
  local window x y cx cy
  read -r window x y cx cy <<<"${AREA[$1]}"
  use_units_of "$window"
  mean_colour "${WINDOW_TITLE[$window]}" "$x" "$y" "$cx" "$cy"
}
# Whether the mean colours $1 and $2 ("r g b") are within the tolerance channel by channel.
colours_close() {
  local -a a b
  local i
  read -ra a <<<"$1"
  read -ra b <<<"$2"
  for i in 0 1 2; do
    ((a[i] - b[i] <= COLOUR_TOLERANCE && b[i] - a[i] <= COLOUR_TOLERANCE)) || return 1
  done
}
# Green, as the backdrops are: more green than red or blue, and not black.
greenish() {
  local r g b
  read -r r g b <<<"$1"
  ((g > r + 8 && g > b && g > 16))
}
LAST_COLOUR=
area_matches() {
  LAST_COLOUR=$(colour_of "$1")
  if [[ -z ${REFERENCE[$1]:-} ]]; then greenish "$LAST_COLOUR"; else colours_close "$LAST_COLOUR" "${REFERENCE[$1]}"; fi
}
# On the reference screen records the area's colour once it is drawn green; elsewhere waits
# for it to come within the tolerance of the reference.
check_area() {
  local screen=$1 area=$2
  if ! wait_until "$E2E_PATIENCE" area_matches "$area"; then
    shoot "failed-$area"
    fail "$screen: $area is '$LAST_COLOUR', not close to '${REFERENCE[$area]:-green}'"
  fi
  echo "$screen: $area $LAST_COLOUR"
  REFERENCE[$area]=${REFERENCE[$area]:-$LAST_COLOUR}
}

# A caption's dark pixels within a fifth (and a few pixels) of the reference's.
captions_match() {
  local button reference
  measure personal 2 "${CAPTIONS[@]}"
  for button in "${CAPTIONS[@]}"; do
    reference=${REFERENCE[caption.$button]:-}
    if [[ -z $reference ]]; then
      shows_text "$button" || return 1
    else
      local dark=${PIXELS[$button.dark]}
      ((dark - reference <= reference / 5 + 3 && reference - dark <= reference / 5 + 3)) || return 1
    fi
  done
}
check_captions() {
  local screen=$1 button x y cx cy
  wait_until "$E2E_PATIENCE" captions_match || {
    shoot "failed-captions"
    fail "$screen: the captions' dark pixels: $(for b in "${CAPTIONS[@]}"; do echo -n "$b ${PIXELS[$b.dark]} (${REFERENCE[caption.$b]:-text}) "; done)"
  }
  use_units_of personal
  for button in "${CAPTIONS[@]}"; do
    REFERENCE[caption.$button]=${REFERENCE[caption.$button]:-${PIXELS[$button.dark]}}
    read -r x y cx cy <<<"$(control_rect personal "$button")"
    echo "$screen: dark share of \"$button\" $(awk -v n="${PIXELS[$button.dark]}" \
      -v a="$((($(dux "$cx") - 4) * ($(duy "$cy") - 4)))" 'BEGIN { printf "%.2f", n / a }')"
  done
}

court_card_shown() { measure personal 1 M1 && slot_shows M1 K.h; }

run_screen() {
  local screen=$1 depth=$2 colours=$3 area
  shift 3
  E2E_WORK=$WORK/$screen
  mkdir -p "$E2E_WORK"
  e2e_start_xvfb "$E2E_WORK" "$depth" "$@"
  e2e_stub_xdg_open "$E2E_WORK"
  e2e_start_program "$E2E_WORK" "$PROGRAM"
  expect_window start "$screen: the program started"
  [[ $colours == approximate ]] || check_area "$screen" start.backdrop
  press start about
  expect_window about "$screen: About"
  if [[ $colours == full ]]; then
    for area in about.backdrop about.bottom; do check_area "$screen" "$area"; done
  fi
  shoot about
  key_in about Escape
  expect_no_window about "$screen: Esc in About"

  press start personal
  expect_window personal "$screen: Personal mode"
  check_captions "$screen"
  press personal card.K.h
  wait_until "$E2E_PATIENCE" court_card_shown || {
    shoot failed-court-card
    fail "$screen: the king of hearts is not shown as a picture: $(pixels_of M1)"
  }
  shoot personal
  key_in personal Tab
  key_in personal Escape
  if [[ $colours == full ]]; then
    e2e_expect_clean_exit "$E2E_WORK"
  else
    e2e_expect_exit "$E2E_WORK"
    if [[ $(wc -l <"$E2E_WORK/program.err") -ne 1 ]] ||
      ! grep -Eq '^holdem-odds: .*approximate colours' "$E2E_WORK/program.err"; then
      fail "$screen: standard error is not one line on approximate colours: $(cat "$E2E_WORK/program.err")"
    fi
  fi
  e2e_stop_xvfb
}

for entry in "${SCREENS[@]}"; do
  # shellcheck disable=SC2086  # the entry is words
  run_screen $entry
done
echo "PASS"
