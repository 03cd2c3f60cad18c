# Sourced by the packaging tests: failing and skipping the way ctest reads it,
# and a private X display that goes away with the test.

fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIP: $*"; exit 77; }
need() {
  local tool
  for tool; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
  done
}

# A scratch directory removed on exit; the processes this test started,
# stopped by their PIDs on exit, last started first; then the commands given
# to at_exit, last given first.
work=$(mktemp -d)
started=()
exit_commands=()
at_exit() { exit_commands+=("$1"); }
cleanup() {
  local i
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do
    kill "${started[i]}" 2>/dev/null || true
    wait "${started[i]}" 2>/dev/null || true
  done
  for ((i = ${#exit_commands[@]} - 1; i >= 0; i--)); do
    eval "${exit_commands[i]}" || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

# Stops one process this test started, by its PID, and forgets it.
stop_started() {
  local pid=$1 i
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  for i in "${!started[@]}"; do
    [[ ${started[i]} != "$pid" ]] || unset 'started[i]'
  done
  started=("${started[@]}")
}

# Starts Xvfb on a free display and exports DISPLAY; with --wm also openbox,
# so windows get frames and placement as on a desktop. Many tests set up
# displays at the same time, and now and then a new display cannot be
# reached: it is set up afresh, up to three times.
start_display() {
  need Xvfb xprop
  [[ ${1:-} != --wm ]] || need openbox
  local attempt
  for attempt in 1 2 3; do
    try_display "${1:-}" && return 0
    echo "display set-up, attempt $attempt: $display_error" >&2
  done
  fail "no X display to test in: $display_error"
}

# One attempt of start_display; says what went wrong in display_error.
try_display() {
  local fd display server wm i
  exec {fd}< <(exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 2>"$work/xvfb.log")
  server=$!
  started+=("$server")
  read -r -t 30 -u "$fd" display ||
    { attempt_failed "Xvfb did not start: $(cat "$work/xvfb.log")" "$server"; return; }
  export DISPLAY=:$display
  for ((i = 0; i < 100; i++)); do
    xprop -root >/dev/null 2>&1 && break
    sleep 0.1
  done
  ((i < 100)) || { attempt_failed "display $DISPLAY does not answer: $(cat "$work/xvfb.log")" "$server"; return; }
  [[ $1 == --wm ]] || return 0
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm=$!
  started+=("$wm")
  for ((i = 0; i < 300; i++)); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
  done
  attempt_failed "openbox did not take over $DISPLAY: $(cat "$work/openbox.log"); Xvfb: $(cat "$work/xvfb.log")" \
    "$wm" "$server"
}

# Ends a failed attempt: notes why in display_error, stops the processes
# given, and fails.
attempt_failed() {
  local pid
  display_error=$1
  shift
  for pid; do
    stop_started "$pid"
  done
  return 1
}

# Qt wants a private runtime directory; give it one rather than a warning.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export LC_ALL=C.UTF-8

# Starts the game in the background; its PID is in game_pid.
start_game() {
  "$@" >"$work/game.log" 2>&1 &
  game_pid=$!
  started+=("$game_pid")
}

# Stops the game by its PID and checks that it was still running.
stop_game() {
  kill -0 "$game_pid" 2>/dev/null || fail "the game had ended by itself: $(cat "$work/game.log")"
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
}

# Prints the ids of the visible windows named as the game's, waiting up to
# 30 seconds for the first.
game_windows() {
  timeout 30 xdotool search --sync --onlyvisible --name '^ポロネッタ$' 2>/dev/null ||
    fail "no window named ポロネッタ appeared: $(cat "$work/game.log")"
}

# Prints "width height" of a window's client area.
window_size() {
  xwininfo -id "$1" | awk '/^ *Width:/ {w = $2} /^ *Height:/ {h = $2} END {print w, h}'
}
