# Shared pieces of the measuring scripts (bench/measure.sh, bench/click_cost.sh,
# bench/flood_cost.sh): the program's window titles, the Personal-mode window's card buttons and
# slots, idleness and medians. Sourced after tests/e2e/e2e_lib.sh.

start_title='^ {4}Tarnwick$'
personal_title='^ {44}Brimwald$'

# Idle: sleeping, and no CPU time used over 100 ms.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
is_idle() {
  local before
  before=$(cpu_ticks "$1")
  sleep 0.1
  [[ $(awk '{print $3}' "/proc/$1/stat") == S && $(cpu_ticks "$1") == "$before" ]]
}

# The card buttons of the Personal-mode window, as "x y cx cy" in dialog units: column $1 1..12
# the faces 2..K, 13 the ace; row $2 0..3 spades, diamonds, clubs, hearts.
card_rect() { echo "$((41 + 15 * $1)) $((112 + 16 * $2)) 14 14"; }
# A card's face is mostly white; the empty slot's card back is dark blue. $1 $2: the slot's
# corner in dialog units.
slot_shows_face() {
  local r g b
  read -r r g b < <(mean_colour "$personal_title" "$1" "$2" 19 23)
  ((r > 120 && b < r + 20))
}

# The median of the numbers given as arguments.
med() { printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
