#!/usr/bin/env bash
# The README's picture of the calculator window, made by the real program: on an X server of its
# own with no window manager, a sample hand is entered with the mouse into the Personal-mode
# window, the window alone is captured once its picture has settled, and the capture must equal
# the picture kept in the repository pixel for pixel. With UPDATE_README_PICTURE=1 the capture is
# written over the kept picture instead, for a change of the window's look that is meant.
#   readme_picture_e2e.sh PROGRAM WORK_DIR PICTURE
set -euo pipefail
here=$(dirname "$0")
source "$here/e2e_lib.sh"
source "$here/program_lib.sh"
picture=$(realpath -m "$3")
program_e2e_setup "$1" "$2"
e2e_require_tools compare

# The sample hand: the ace and king of spades in the hand, a flop that pairs the king, three
# opponents (the radio "3", third from the bottom of the players column).
HOLE=(A.s K.s)
FLOP=(K.d 9.c 4.h)
CONTROL[personal.opponents3]='9 124 9 8'

# The window's own pixels, without any metadata that would change the file from run to run.
capture() {
  import -window "$window" "$E2E_WORK/raw.png"
  convert "$E2E_WORK/raw.png" -strip -define png:exclude-chunks=date,time "$1"
}
# The number of pixels in which two pictures differ; a size mismatch counts as a difference.
pixels_differing() {
  local count
  count=$(compare -metric AE "$1" "$2" null: 2>&1) || true
  [[ $count =~ ^[0-9]+$ ]] && echo "$count" || echo "different sizes"
}
# Two captures a moment apart are the same: nothing is being drawn any more.
settled() {
  capture "$E2E_WORK/before.png"
  sleep "$SETTLE"
  capture "$E2E_WORK/calculator.png"
  [[ $(pixels_differing "$E2E_WORK/before.png" "$E2E_WORK/calculator.png") == 0 ]]
}
hand_shown() {
  measure personal 1 M1 M2 T1 T2 T3
  slot_shows M1 "${HOLE[0]}" && slot_shows M2 "${HOLE[1]}" && slot_shows T1 "${FLOP[0]}" &&
    slot_shows T2 "${FLOP[1]}" && slot_shows T3 "${FLOP[2]}" || return 1
  measure personal 0 win now combination
  shows_text win && shows_text now && shows_text combination
}

e2e_start_program "$E2E_WORK" "$PROGRAM"
expect_window start "the program started"
press start personal
expect_window personal "Personal mode"
press personal opponents3
for card in "${HOLE[@]}" "${FLOP[@]}"; do press personal "card.$card"; done
wait_until "$E2E_PATIENCE" hand_shown || { shoot failed; fail "the sample hand and its odds are not shown"; }

# The pointer away from the window, so that no control under it looks different.
xdotool mousemove 0 0
window=$(window_of "${WINDOW_TITLE[personal]}")
wait_until "$E2E_PATIENCE" settled || fail "the calculator window does not stop changing"

if [[ ${UPDATE_README_PICTURE:-} == 1 ]]; then
  mkdir -p "$(dirname "$picture")"
  cp "$E2E_WORK/calculator.png" "$picture"
  echo "wrote $picture"
else
  [[ -f $picture ]] || fail "no picture $picture: make it with UPDATE_README_PICTURE=1"
  differing=$(pixels_differing "$E2E_WORK/calculator.png" "$picture")
  if [[ $differing != 0 ]]; then
    compare "$E2E_WORK/calculator.png" "$picture" "$E2E_WORK/difference.png" 2>/dev/null || true
    fail "the calculator window no longer looks like $picture (pixels differing: $differing): now" \
      "$E2E_WORK/calculator.png, the differences in $E2E_WORK/difference.png. If the change is" \
      "meant, write the new picture with" \
      "'UPDATE_README_PICTURE=1 ctest --test-dir build/release -R e2e_readme_picture' and commit it"
  fi
fi

# Esc ends the program once a control has the keyboard: the last card placed took it along.
key_in personal Tab
key_in personal Escape
e2e_expect_clean_exit "$E2E_WORK"
echo "PASS"
