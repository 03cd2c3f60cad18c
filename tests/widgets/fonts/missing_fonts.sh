#!/usr/bin/env bash
# The game on machines with and without Japanese fonts, on a private X
# display: without any it still starts and prints exactly one line on
# stderr naming the missing families and the packages that bring them; with
# either family, or half of one, it prints nothing.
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

# Waits until the game's title window shows pixels of its own: mapped, it
# shows only its background colour until its first paint reaches the server.
wait_for_title_paint() {
  local set=$1 windows window colours deadline=$((SECONDS + 30))
  windows=$(timeout 30 xdotool search --sync --onlyvisible --all --pid "$game_pid" --name '^ポロネッタ$' 2>/dev/null) ||
    fail "with the $set fonts no title screen appeared: $(cat "$work/$set.err")"
  window=${windows%%$'\n'*}
  until colours=$(import -window "$window" -format '%k' info: 2>/dev/null) && ((colours > 1)); do
    kill -0 "$game_pid" 2>/dev/null || fail "with the $set fonts the game ended: $(cat "$work/$set.err")"
    ((SECONDS < deadline)) || fail "with the $set fonts the title screen was not painted in 30 s"
    sleep 0.05
  done
}

# set             what stderr holds
cases=(
  "latin          line"
  "ipa            nothing"
  "noto           nothing"
  "ipa-gothic     nothing"
  "ipa-mincho     nothing"
)
for case in "${cases[@]}"; do
  read -r set expected <<<"$case"
  [[ -f $sets/$set/fonts.conf ]] || fail "no font set $set in $sets"
  FONTCONFIG_FILE=$sets/$set/fonts.conf "$game" 2>"$work/$set.err" >/dev/null &
  game_pid=$!
  wait_for_title_paint "$set"
  kill -0 "$game_pid" 2>/dev/null || fail "with the $set fonts the game ended: $(cat "$work/$set.err")"
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=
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
