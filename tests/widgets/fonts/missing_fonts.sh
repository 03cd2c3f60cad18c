#!/usr/bin/env bash
# The game on machines with and without Japanese fonts, on a private X
# display: without any (a Latin font only, no font at all, or no file
# descriptor left to open one) it still starts, draws both windows and
# prints exactly one line of its own on stderr naming the missing families
# and the packages that bring them; with either family, or half of one, it
# prints nothing.
#   missing_fonts.sh GAME SETS_DIR PRIVATE_DESKTOP
# The game looks at its fonts while it paints the title screen for the first
# time, before any of that paint reaches the X server: once the title window
# shows pixels of its own, stderr holds all the game will say about fonts.
set -euo pipefail
game=$1 sets=$2 desktop=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIP: $*"; exit 77; }

# First, the display: this script again, run by the X test kit's desktop.
if [[ -z ${ON_PRIVATE_DESKTOP:-} ]]; then
  for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null && continue
    [[ ${CI:-} == true ]] && fail "$tool is not installed, though scripts/install-packages.sh test brings it"
    skip "$tool is not installed"
  done
  status=0
  ON_PRIVATE_DESKTOP=1 "$desktop" --screen 1920x1080 -- "$0" "$@" || status=$?
  ((status != 125)) || fail "no private X display to test on"
  exit $status
fi

work=$(mktemp -d)
game_pid=
cleanup() {
  [[ -z $game_pid ]] || { kill "$game_pid" 2>/dev/null || true; wait "$game_pid" 2>/dev/null || true; }
  rm -rf "$work"
}
trap cleanup EXIT
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 XDG_RUNTIME_DIR=$work/runtime
unset WAYLAND_DISPLAY
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Waits until a window of the game other than those named shows pixels of its
# own (mapped, it shows only its background colour until its first paint
# reaches the server), and prints its id.
wait_for_paint() {
  local set=$1 what=$2 known=$3 windows window colours deadline=$((SECONDS + 30))
  until windows=$(xdotool search --onlyvisible --all --pid "$game_pid" --name '^ポロネッタ$' 2>/dev/null) &&
    window=$(grep -vxF -e "${known:-none}" <<<"$windows" | head -n 1) && [[ -n $window ]]; do
    kill -0 "$game_pid" 2>/dev/null || fail "with the $set fonts the game ended: $(cat "$work/$set.err")"
    ((SECONDS < deadline)) || fail "with the $set fonts no $what appeared in 30 s: $(cat "$work/$set.err")"
    sleep 0.05
  done
  until colours=$(import -window "$window" -format '%k' info: 2>/dev/null) && ((colours > 1)); do
    kill -0 "$game_pid" 2>/dev/null || fail "with the $set fonts the game ended: $(cat "$work/$set.err")"
    ((SECONDS < deadline)) || fail "with the $set fonts the $what was not painted in 30 s"
    sleep 0.05
  done
  echo "$window"
}

# Starts the game under a font set; "nofiles" is the full set with only
# seven file descriptors, as from a shell (the three standard ones open),
# too few for fontconfig to read its configuration.
start_game() {
  local set=$1 fd
  if [[ $set == nofiles ]]; then
    (
      for fd in /proc/"$BASHPID"/fd/*; do
        fd=${fd##*/}
        ((fd <= 2)) || eval "exec $fd>&-"
      done
      ulimit -n 7 && exec "$game"
    ) 2>"$work/$set.err" >/dev/null &
  else
    FONTCONFIG_FILE=$sets/$set/fonts.conf "$game" 2>"$work/$set.err" >/dev/null &
  fi
  game_pid=$!
}

# set             what stderr holds
cases=(
  "latin          line"
  "empty          line"
  "nofiles        line"
  "ipa            nothing"
  "noto           nothing"
  "ipa-gothic     nothing"
  "ipa-mincho     nothing"
)
for case in "${cases[@]}"; do
  read -r set expected <<<"$case"
  [[ $set == nofiles || -f $sets/$set/fonts.conf ]] || fail "no font set $set in $sets"
  start_game "$set"
  title=$(wait_for_paint "$set" "title screen" "")
  # A click on the bare title screen (below the title, left of the
  # commands) starts the game: its window draws every kind of label.
  xdotool mousemove --window "$title" 5 100 click 1
  wait_for_paint "$set" "game window" "$title" >/dev/null
  kill -0 "$game_pid" 2>/dev/null || fail "with the $set fonts the game ended: $(cat "$work/$set.err")"
  kill "$game_pid"
  status=0
  wait "$game_pid" 2>/dev/null || status=$?
  game_pid=
  ((status == 143)) || fail "with the $set fonts the game ended with status $status before it was asked to"
  # Short of file descriptors, Qt and fontconfig say so in lines of their own.
  [[ $set != nofiles ]] || sed -i -e '/^qt\.core\.plugin\.loader: .*Too many open files$/d' \
    -e '/^Fontconfig error: /d' "$work/$set.err"
  err=$(cat "$work/$set.err")
  if [[ $expected == nothing ]]; then
    [[ -z $err ]] || fail "with the $set fonts the game printed: $err"
  else
    (($(wc -l <"$work/$set.err") == 1)) || fail "with the $set fonts stderr is not one line: $err"
    [[ $err == "poronetta: "* ]] || fail "the line does not say it is the game's: $err"
    for name in IPAPGothic IPAPMincho "Noto Sans CJK JP" "Noto Serif CJK JP" \
                fonts-ipafont-gothic fonts-ipafont-mincho fonts-noto-cjk; do
      [[ $err == *"$name"* ]] || fail "the line does not name $name: $err"
    done
  fi
  echo "$set: ${err:-(nothing on stderr)}"
done
