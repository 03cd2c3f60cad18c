#!/usr/bin/env bash
# The game on machines with and without Japanese fonts, on Qt's offscreen
# platform: without any it still starts and prints exactly one line on
# stderr naming the missing families and the packages that bring them; with
# either family, or half of one, it prints nothing.
#   missing_fonts.sh GAME SETS_DIR
set -euo pipefail
game=$1 sets=$2
work=$(mktemp -d)
game_pid=
cleanup() {
  [[ -z $game_pid ]] || { kill "$game_pid" 2>/dev/null || true; wait "$game_pid" 2>/dev/null || true; }
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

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
  # The fonts are looked at as the title screen opens, well within this.
  for ((i = 0; i < 30; i++)); do
    [[ -s $work/$set.err ]] && break
    sleep 0.1
  done
  sleep 1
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
