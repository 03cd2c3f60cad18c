#!/usr/bin/env bash
# Builds the game and its benchmarks in Release (build-bench/), then prints
# the game's figures beside the floor's: a minimal Qt window of the same size.
#   bench/run.sh [RUNS [KEEP]]   RUNS runs of each program, alternating (10 by
#                                default); KEEP, a folder to keep the raw results in
# Each run of the game plays one whole game, on a private Xvfb display with no
# window manager, then short plays at each click rate, held presses and
# start-ups to the first text, then 20 s of it again on a display that openbox
# manages: ten runs take some 40 minutes, six some 25.  BENCH_BUSY_CORES: how
# many busy loops load the other cores for the click latency under load (all
# cores but one by default); BENCH_GAME: another build of the game to measure
# beside the floor, an older one for a before-and-after.
set -euo pipefail
runs=${1:-10}
keep=${2:+$(realpath -m "$2")}
if [[ -n ${BENCH_GAME:-} ]]; then
  BENCH_GAME=$(realpath "$BENCH_GAME")
  export BENCH_GAME
fi
cd "$(dirname "$0")/.."

scripts/install-packages.sh bench

# Runs a step without its chatter; if it fails, shows the end of what it said.
quietly() {
  local said
  if ! said=$("$@" 2>&1); then
    tail -n 30 <<<"$said" >&2
    echo "bench/run.sh: this step failed: $*" >&2
    exit 1
  fi
}

quietly cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCHMARKS=ON -DBUILD_TESTING=OFF
quietly cmake --build build-bench
bin=build-bench

work=$(mktemp -d)
cleanup() {
  if [[ -n $keep ]]; then mkdir -p "$keep" && cp -r "$work"/. "$keep"/; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Every program here, the benchmarks on the offscreen platform too, gets a
# private runtime folder, so that Qt makes none of its own in /tmp.
export XDG_RUNTIME_DIR="$work/runtime"
# The displays below have no session bus.  Without one, the floor's accessibility
# bridge would fork dbus-launch as it starts; the game keeps off the bus itself.
export DBUS_SESSION_BUS_ADDRESS=disabled:
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The handlers first, on the offscreen platform: no display needed.
bench_args=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_out_format=csv)
quietly "$bin/bench/handlers_bench" "${bench_args[@]}" --benchmark_out="$work/handlers.csv"
quietly "$bin/bench/view_bench" "${bench_args[@]}" --benchmark_out="$work/view.csv"

# The whole programs on a display of their own, with no window manager, then
# on one with openbox: the X test kit's private_desktop brings each up and
# takes it down again.
"$bin/tests/x11kit/private_desktop" --screen 1920x1080 -- bench/whole_programs.sh "$bin" "$work" "$runs" bare
"$bin/tests/x11kit/private_desktop" --wm --screen 1920x1080 -- bench/whole_programs.sh "$bin" "$work" "$runs" openbox

# A missed target fails the run.
"$bin/bench/bench_table" "$work" "$runs" | bench/verdict.sh
