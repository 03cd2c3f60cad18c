#!/usr/bin/env bash
# The whole-program runs of bench/run.sh, on the display it gives them; the
# probe measures each program RUNS times, game and floor alternating, and
# leaves figures, click latencies and logs in WORK.
#   bench/whole_programs.sh BIN WORK RUNS DESKTOP   (BIN: the Release build folder)
# DESKTOP names the display's kind and so what runs on it:
#   bare     no window manager: whole games with the result box's idle cost,
#            the floor, the game with its clock ticks timed (every other
#            run), the idle title, the CPU at each click rate and at twice
#            the scale (from 20 clicks a second and at twice the scale, the
#            floor with the game's rewrites too), presses held as a player
#            holds them, start-ups to
#            the first text on a warm and a cold font cache, then the game
#            and the floor again with the other cores busy
#   openbox  openbox manages the windows: 20 s of play of each program
#   drawing  no window manager, and only the runs that a change to the
#            drawing moves most: the click rates, the held presses and the
#            start-ups to the first text (some two minutes a run)
# BENCH_BUSY_CORES sets how many busy loops load the other cores (all of
# them but one by default); BENCH_GAME, another build of the game to measure
# in place of BIN's (its clock's own timing is still BIN's).
set -euo pipefail
bin=$1 work=$2 runs=$3 desktop=$4
poronetta=${BENCH_GAME:-$bin/poronetta}

probe=("$bin/bench/probe" --settle 1 --cpu 20)
log="$work/runs.log"
# The game's rows: one whole game, then its result box left standing.
game() {
  "${probe[@]}" --start-click --aim face --end-window クリア --box-idle 2 --latency-log "$work/game-$1.lat" \
    -- "$poronetta" >"$work/game-$1.txt" 2>>"$log"
}
ticks() {
  "${probe[@]}" --start-click --aim face --end-window クリア -- "$bin/bench/poronetta_ticks" "$work/ticks-$1.ticks" \
    >"$work/ticks-$1.txt" 2>>"$log"
}
floor() {
  "${probe[@]}" --aim centre --end-after 28.5 --latency-log "$work/floor-$1.lat" \
    -- "$bin/bench/bench_floor" "$work/floor-$1.ticks" >"$work/floor-$1.txt" 2>>"$log"
}
# The title screen once its slide has stopped (0.7 s after it shows).
title() {
  "$bin/bench/probe" --idle-from 1.2 --idle-for 2 -- "$poronetta" >"$work/title-$1.txt" 2>>"$log"
}
# The 20 s of play that the session's CPU counts, on another desktop or
# beside busy cores: KIND names the files; the probe's own options follow.
play() {
  local kind=$1 run=$2 program=$3
  shift 3
  "$bin/bench/probe" --settle 0 --cpu 20 "$@" --end-after 20.2 --latency-log "$work/$kind-$run.lat" -- "$program" \
    >"$work/$kind-$run.txt" 2>>"$log"
}
wm-game() { play wm-game "$1" "$poronetta" --start-click --aim face; }
wm-floor() { play wm-floor "$1" "$bin/bench/bench_floor" --aim centre; }
busy-game() {
  "${probe[@]}" --start-click --aim face --end-window クリア --latency-log "$work/busy-game-$1.lat" \
    -- "$poronetta" >"$work/busy-game-$1.txt" 2>>"$log"
}
busy-floor() { play busy-floor "$1" "$bin/bench/bench_floor" --aim centre; }
# Quick start-ups, each program STARTUPS times, alternating, beside the
# whole programs' own: one varies by milliseconds from the next, more than
# the two programs differ.  With no window manager each waits for the first
# text on the screen too.  The files are named KIND-game-RUN-K.txt.
startups=10 start_kind='' start_run='' start_options=()
game-start() {
  "$bin/bench/probe" --startup-only "${start_options[@]}" -- "$poronetta" \
    >"$work/$start_kind-game-$start_run-$1.txt" 2>>"$log"
}
floor-start() {
  "$bin/bench/probe" --startup-only "${start_options[@]}" -- "$bin/bench/bench_floor" /dev/null \
    >"$work/$start_kind-floor-$start_run-$1.txt" 2>>"$log"
}
start-ups() {
  start_kind=$1 start_run=$2
  shift 2
  start_options=("$@")
  for k in $(seq "$startups"); do alternate game-start floor-start "$k"; done
}
# Start-ups on a cold font cache: a fresh HOME, and the system's font set-up
# with every cache folder in it replaced by a fresh one of its own, so that
# fontconfig reads every font again and the system's cache is never touched.
cold_startups=3
cold() {
  local name=$1 k=$2 fresh
  shift 2
  fresh=$(mktemp -d "$work/cold.XXXXXX")
  mkdir "$fresh/home"
  sed -e '/<cachedir/d' -e "s|</fontconfig>|<cachedir>$fresh/cache</cachedir></fontconfig>|" \
    /etc/fonts/fonts.conf >"$fresh/fonts.conf"
  env -u XDG_CACHE_HOME -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$fresh/home" FONTCONFIG_FILE="$fresh/fonts.conf" \
    "$bin/bench/probe" --startup-only --first-text -- "$@" >"$work/cold-$name-$start_run-$k.txt" 2>>"$log"
  rm -rf "$fresh"
}
cold-game() { cold game "$1" "$poronetta"; }
cold-floor() { cold floor "$1" "$bin/bench/bench_floor" /dev/null; }
cold-starts() {
  start_run=$1
  for k in $(seq "$cold_startups"); do alternate cold-game cold-floor "$k"; done
}
# The CPU, the X server's included, at each click rate and at twice the
# scale: 5 s of clicks from 2 s into play, once the game's first jump has
# brought the face into sight (its first placement may lie off the window).
# The files are named KIND-game-RUN.txt.
rate=10 rate_kind=rate10
# rate-play WHO RUN PROGRAM [PROBE OPTIONS] [-- PROGRAM ARGUMENTS]
rate-play() {
  local who=$1 run=$2 program=$3 options=()
  shift 3
  while (($#)) && [[ $1 != -- ]]; do
    options+=("$1")
    shift
  done
  (($#)) && shift
  "$bin/bench/probe" --settle 2 --cpu 5 --rate "$rate" "${options[@]}" --end-after 7.2 -- "$program" "$@" \
    >"$work/$rate_kind-$who-$run.txt" 2>>"$log"
}
rate-game() { rate-play game "$1" "$poronetta" --start-click --aim face; }
rate-floor() { rate-play floor "$1" "$bin/bench/bench_floor" --aim centre; }
# The floor again, its presses and ticks rewriting what the game's rewrite.
rate-rewrites() { rate-play rewrites "$1" "$bin/bench/bench_floor" --aim centre -- --game-rewrites; }
rates() {
  for rate in 1 10 20 50; do
    rate_kind=rate$rate
    alternate rate-game rate-floor "$1"
    if ((rate >= 20)); then measure rate-rewrites "$1"; fi
  done
  rate=10 rate_kind=scale2
  QT_SCALE_FACTOR=2 alternate rate-game rate-floor "$1"
  QT_SCALE_FACTOR=2 measure rate-rewrites "$1"
}
# Presses held 30 ms, as a player's finger holds the button, timed to the
# pixels from the press and from the release.
held-game() {
  "$bin/bench/probe" --settle 2 --cpu 8 --hold 30 --start-click --aim face --latency-log "$work/held-game-$1.lat" \
    --end-after 10.2 -- "$poronetta" >"$work/held-game-$1.txt" 2>>"$log"
}
held-floor() {
  "$bin/bench/probe" --settle 2 --cpu 8 --hold 30 --aim centre --latency-log "$work/held-floor-$1.lat" \
    --end-after 10.2 -- "$bin/bench/bench_floor" >"$work/held-floor-$1.txt" 2>>"$log"
}

measure() { "$1" "$2" || echo "run $2 of $1 failed: $(grep '^probe:' "$log" | tail -n1)" >&2; }
# Which goes first alternates too, so that neither always follows the other.
alternate() {
  local first=$1 second=$2 run=$3
  if ((run % 2)); then measure "$first" "$run"; measure "$second" "$run"; else measure "$second" "$run"; measure "$first" "$run"; fi
}

drawing() {
  start-ups start "$1" --first-text
  cold-starts "$1"
  rates "$1"
  alternate held-game held-floor "$1"
}

busy=()
stop_busy() {
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${busy[@]}"; do wait "$pid" 2>/dev/null || true; done
  busy=()
}
trap stop_busy EXIT

case $desktop in
  bare)
    for run in $(seq "$runs"); do
      echo "run $run of $runs, no window manager" >&2
      alternate game floor "$run"
      # Half as many: the clock's figures vary little from run to run.
      if ((run % 2)); then measure ticks "$run"; fi
      measure title "$run"
      drawing "$run"
    done
    # Four of each (fewer in a shorter bench) give some thousand clicks: a
    # p99 over fewer rests on a handful of them.
    cores=${BENCH_BUSY_CORES:-$(($(nproc) - 1))}
    echo "the game and the floor beside $cores busy cores" >&2
    for _ in $(seq "$cores"); do
      (while :; do :; done) &
      busy+=($!)
    done
    for run in $(seq $((runs < 4 ? runs : 4))); do alternate busy-game busy-floor "$run"; done
    stop_busy
    ;;
  openbox)
    for run in $(seq "$runs"); do
      echo "run $run of $runs, openbox" >&2
      alternate wm-game wm-floor "$run"
      start-ups wm-start "$run"
    done
    ;;
  drawing)
    for run in $(seq "$runs"); do
      echo "run $run of $runs, the drawing's runs alone" >&2
      drawing "$run"
    done
    ;;
  *) echo "unknown desktop $desktop" >&2; exit 2 ;;
esac
