#!/usr/bin/env bash
# Whether the family decision's table catches the faults a slip of the hand makes in its
# conditions, the family kept whole and a window's record followed alike: each one-token fault of
# platform/x11/family_rules.cpp (one_token_mutants.cpp lists them: an `&&` turned into `||` and
# back, one operand of an `&&` dropped, a `!` dropped, a comparison negated) is made, built with
# tests/x11/family_rules_test.cpp and the table run on it.
# Fails when the table catches fewer than 9 faults of 10, naming those it missed; a fault listed
# below as making no difference the decision can show is left out of the count.
#
#   mutate_family_rules.sh CXX SOURCE_DIR WORK_DIR
#
# The table and every fault are compiled once, unoptimised, into one program run once per fault:
# a minute on three cores of a busy machine (MUTATE_JOBS, default 3).
set -euo pipefail
cxx=$1
src=$2
work=$3
jobs=${MUTATE_JOBS:-3}
decision=$src/platform/x11/family_rules.cpp

# Faults that change no decision, by line:column and fault as one_token_mutants lists them, each
# with why. Checked to still be missed: one the table comes to catch must leave this list.
# The scene has one owner, found first; the conditions below ask again whether a window is not the
# owner where the rest of the condition can never hold for it.
declare -A equivalent=(
  ["93:17 drop '!window.bOwner&&'"]="an owner viewable and Normal has been restored just above"
  ["139:13 drop '!window.bOwner&&'"]="the owner is never below itself"
  ["190:24 drop '!w.bOwner&&'"]="the rule holds only for an owner not viewable"
  ["203:17 drop '!window.bOwner&&'"]="the owner is always on its own desktop"
)

rm -rf "$work"
mkdir -p "$work"
# The standard library's checks make a fault that reads an empty optional crash, not read what
# the optional held before.
flags=(-std=c++20 -O0 -w -D_GLIBCXX_ASSERTIONS -I"$src")
libs=(-lgtest_main -lgtest -pthread)

"$cxx" -std=c++20 -O1 -o "$work/one_token_mutants" "$src/tests/x11/one_token_mutants.cpp"

"$work/one_token_mutants" "$decision" >"$work/mutants.tsv"

# Every fault's decision in one program, each in a namespace of its own, compiled in $jobs parts
# side by side; the table's KeepFamilyWhole calls the one MUTANT names. A part that does not
# compile names the faults to blame (their lines are named mutant_N.cpp): those are left out as
# stillborn and the part compiled again.
mapfile -t numbers < <(cut -f1 "$work/mutants.tsv")
compile_part() {
  local part=$1 chosen=() n
  for n in "${numbers[@]}"; do
    if ((n % jobs == part)) && ! grep -qx "$n" "$work/stillborn"; then
      chosen+=("$n")
    fi
  done
  while true; do
    "$work/one_token_mutants" "$decision" --together "$work/part$part.cpp" "${chosen[@]}"
    if "$cxx" "${flags[@]}" -c "$work/part$part.cpp" -o "$work/part$part.o" \
      2>"$work/part$part.log"; then
      echo "${chosen[@]}" >"$work/part$part.chosen"
      return 0
    fi
    local blamed
    blamed=$(grep -o '^mutant_[0-9]*\.cpp' "$work/part$part.log" | grep -o '[0-9]*' | sort -u)
    if [[ -z $blamed ]]; then
      cat "$work/part$part.log"
      return 1
    fi
    echo "$blamed" >>"$work/stillborn"
    local kept=()
    for n in "${chosen[@]}"; do
      grep -qx "$n" <<<"$blamed" || kept+=("$n")
    done
    chosen=("${kept[@]}")
  done
}
: >"$work/stillborn"
"$cxx" "${flags[@]}" -c "$src/tests/x11/family_rules_test.cpp" -o "$work/table.o" &
pids=($!)
for ((part = 0; part < jobs; part++)); do
  compile_part "$part" &
  pids+=($!)
done
for pid in "${pids[@]}"; do
  wait "$pid"
done

# The table passes against the decision as it is, or no fault it misses means anything.
"$cxx" "${flags[@]}" -c "$decision" -o "$work/decision.o"
"$cxx" "$work/table.o" "$work/decision.o" "${libs[@]}" -o "$work/table"
if ! "$work/table" >"$work/unmutated.log" 2>&1; then
  cat "$work/unmutated.log"
  echo "the table fails against the unmutated decision"
  exit 1
fi

read -r -a built <<<"$(cat "$work"/part*.chosen | tr "\n" " ")"
# Each entry of the decision the table calls goes to the one of the fault MUTANT names (its one
# argument named last).
entries=("FamilyDecision KeepFamilyWhole(const FamilyScene& scene)"
  "double KeyboardWait(bool bWindowManager)")
{
  echo '#include <cstdlib>'
  echo '#include "platform/x11/family_rules.h"'
  for n in "${built[@]}"; do
    echo "namespace mutant_$n {"
    for entry in "${entries[@]}"; do
      echo "$entry;"
    done
    echo "}"
  done
  echo 'static long Mutant() { return std::strtol(std::getenv("MUTANT"), nullptr, 10); }'
  for entry in "${entries[@]}"; do
    name=${entry#* }
    name=${name%%(*}
    argument=${entry%)}
    argument=${argument##* }
    echo "$entry {"
    echo '  switch (Mutant()) {'
    for n in "${built[@]}"; do
      echo "  case $n: return mutant_$n::$name($argument);"
    done
    echo '  }'
    echo '  std::abort();'
    echo '}'
  done
} >"$work/pick.cpp"
"$cxx" "${flags[@]}" -c "$work/pick.cpp" -o "$work/pick.o"
"$cxx" "$work/table.o" "$work/pick.o" "$work"/part*.o "${libs[@]}" -o "$work/mutated_table"

# Each fault's run: a table that fails, hangs or crashes on a fault has caught it.
: >"$work/outcomes"
for n in "${built[@]}"; do
  # In a subshell of its own, whose shell tells of a crash in the run's log.
  if (MUTANT=$n timeout 60 "$work/mutated_table"; exit) >"$work/run$n.log" 2>&1; then
    echo "$n survived" >>"$work/outcomes"
  else
    echo "$n killed" >>"$work/outcomes"
    rm -f "$work/run$n.log"
  fi
done

total=0 killed=0 excused=0 stillborn=0 status=0
survivors=()
while IFS=$'\t' read -r n where what line; do
  outcome=$(awk -v n="$n" '$1 == n { print $2 }' "$work/outcomes")
  key="$where $what"
  total=$((total + 1))
  case $outcome in
  killed)
    killed=$((killed + 1))
    if [[ -v equivalent[$key] ]]; then
      echo "listed as making no difference, but caught: $key"
      status=1
    fi
    ;;
  survived)
    if [[ -v equivalent[$key] ]]; then
      excused=$((excused + 1))
    else
      survivors+=("$key    in: $line")
    fi
    ;;
  *)
    stillborn=$((stillborn + 1))
    echo "did not compile: $key    in: $line"
    ;;
  esac
done <"$work/mutants.tsv"

counted=$((total - excused - stillborn))
echo "faults made: $total; caught: $killed of $counted counted ($excused make no difference," \
  "$stillborn did not compile)"
for survivor in "${survivors[@]}"; do
  echo "missed: $survivor"
done
if ((counted == 0 || killed * 10 < counted * 9)); then
  echo "the table catches fewer than 9 faults of 10"
  status=1
fi
exit "$status"
