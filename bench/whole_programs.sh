#!/usr/bin/env bash
# The whole-program runs of bench/run.sh, on the display it gives them: the
# game, the floor and the game with its clock ticks timed, each measured by
# the probe RUNS times, alternating; figures and logs go to WORK.
#   bench/whole_programs.sh BIN WORK RUNS   (BIN: the Release build folder)
set -euo pipefail
bin=$1 work=$2 runs=$3

probe=("$bin/bench/probe" --settle 1 --cpu 20)
log="$work/runs.log"
game() {
  "${probe[@]}" --start-click --aim face --end-window クリア -- "$bin/app/poronetta" >"$work/game-$1.txt" 2>>"$log"
}
ticks() {
  "${probe[@]}" --start-click --aim face --end-window クリア -- "$bin/bench/poronetta_ticks" "$work/ticks-$1.ticks" \
    >"$work/ticks-$1.txt" 2>>"$log"
}
floor() {
  "${probe[@]}" --aim centre --end-after 28.5 -- "$bin/bench/bench_floor" "$work/floor-$1.ticks" \
    >"$work/floor-$1.txt" 2>>"$log"
}
measure() { "$1" "$2" || echo "run $2 of $1 failed: $(grep '^probe:' "$log" | tail -n1)" >&2; }

for run in $(seq "$runs"); do
  echo "run $run of $runs" >&2
  # Which goes first alternates too, so that neither always follows the other.
  if ((run % 2)); then measure game "$run"; measure floor "$run"; else measure floor "$run"; measure game "$run"; fi
  measure ticks "$run"
done
