#!/usr/bin/env bash
# Builds the game and its benchmarks in Release (build-bench/), then prints
# the game's figures beside the floor's: a minimal Qt window of the same size.
#   bench/run.sh [RUNS [KEEP]]   RUNS runs of each program, alternating (10 by
#                                default); KEEP, a folder to keep the raw results in
# Each run of the game plays one whole game, so ten runs take about a quarter
# of an hour.  Everything runs on a private Xvfb display with no window manager.
set -euo pipefail
runs=${1:-10}
keep=${2:+$(realpath -m "$2")}
cd "$(dirname "$0")/.."

scripts/install-packages.sh bench

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCHMARKS=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build build-bench >/dev/null
bin=build-bench

work=$(mktemp -d)
xvfb=
cleanup() {
  if [[ -n $xvfb ]]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  if [[ -n $keep ]]; then mkdir -p "$keep" && cp -r "$work"/. "$keep"/; fi
  rm -rf "$work"
}
trap cleanup EXIT

# The handlers first, on the offscreen platform: no display needed.
bench_args=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_out_format=csv)
"$bin/bench/handlers_bench" "${bench_args[@]}" --benchmark_out="$work/handlers.csv" >/dev/null 2>&1
"$bin/bench/view_bench" "${bench_args[@]}" --benchmark_out="$work/view.csv" >/dev/null 2>&1

# A display of our own; Xvfb names its number once it is ready.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
export XDG_RUNTIME_DIR="$work/runtime"
# This display has no session bus.  Without one, the floor's accessibility
# bridge would fork dbus-launch as it starts; the game keeps off the bus itself.
export DBUS_SESSION_BUS_ADDRESS=disabled:
mkdir -m 700 "$XDG_RUNTIME_DIR"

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

"$bin/bench/bench_table" "$work" "$runs"
