# shellcheck shell=bash
# Sourced by the packaging tests: failing and skipping the way ctest reads it,
# and a private X display that goes away with the test.

fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIP: $*"; exit 77; }
# A tool that is missing skips the test on a developer's machine; in CI,
# where the test command has installed every one, it fails.
need() {
  local tool
  for tool; do
    command -v "$tool" >/dev/null && continue
    [[ ${CI:-} == true ]] && fail "$tool is not installed, though scripts/install-packages.sh test brings it"
    skip "$tool is not installed"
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

# Starts a private X display and exports DISPLAY; with --wm also openbox, so
# windows get frames and placement as on a desktop.  The X test kit's
# private_desktop (ctest names it in PRIVATE_DESKTOP) sets it up, afresh when
# a new display cannot be reached, as now and then under a parallel run.  Its
# command only tells the display and waits; when the test ends, it stops
# private_desktop, which stops all it started.
start_display() {
  need Xvfb
  [[ ${1:-} != --wm ]] || need openbox
  [[ -x ${PRIVATE_DESKTOP:-} ]] || fail "PRIVATE_DESKTOP does not name the kit's private_desktop (ctest sets it)"
  # shellcheck disable=SC2016 # the desktop's own DISPLAY, which its shell expands
  local fd hold='echo "$DISPLAY"; exec sleep infinity'
  exec {fd}< <(exec "$PRIVATE_DESKTOP" "$@" --screen 1280x1024 --dpi 96 -- sh -c "$hold" 2>"$work/desktop.log")
  started+=("$!")
  read -r -u "$fd" DISPLAY || fail "no X display to test in: $(cat "$work/desktop.log")"
  export DISPLAY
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

# Runs COMMAND as root in a private root: a throwaway overlay over this
# machine's / in a mount namespace of its own, with a fresh /tmp and /run.
# Each PATH given is bound into it at the same place (after the fresh /tmp
# and /run, so a checkout or build kept under them stays visible).  So the
# machine itself never sees what COMMAND installs.
#   in_private_root PATH... -- COMMAND...
in_private_root() {
  need unshare chroot
  ((EUID == 0)) || skip "a private root (mount namespace, overlay, chroot) needs root"
  local layer=$work/layer
  mkdir -p "$layer"
  # shellcheck disable=SC2016 # a script of its own, expanding its own arguments
  local mount_and_run='
    layer=$1; shift
    mount -t tmpfs private-root "$layer"
    mkdir "$layer/upper" "$layer/work" "$layer/root"
    root=$layer/root
    mount -t overlay private-root -o "lowerdir=/,upperdir=$layer/upper,workdir=$layer/work" "$root"
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount -t sysfs sysfs "$root/sys"
    mount -t tmpfs tmpfs "$root/tmp"
    mount -t tmpfs tmpfs "$root/run"
    while [[ $1 != -- ]]; do
      mkdir -p "$root$1" && mount --bind "$1" "$root$1"
      shift
    done
    shift
    exec chroot "$root" "$@"'
  unshare -m --propagation private bash -euo pipefail -c "$mount_and_run" private-root "$layer" "$@"
}
