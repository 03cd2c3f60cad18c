#!/usr/bin/env bash
# The game on a screen at twice the usual pixel density (QT_SCALE_FACTOR=2),
# compared with the same game at 1x: the game window is 378 x 420 device
# pixels, the face a grid of crisp 2 x 2 blocks, and the texts drawn at the
# doubled font size rather than enlarged from a 1x picture.
#   high_dpi.sh GAME SHOT_CHECK
# With SHOTS_DIR set, the screenshots are kept there to look at.
set -euo pipefail
source "$(dirname "$0")/common.sh"
need xdotool xwininfo import
game=$1 shot_check=$2

# Starts the game at a scale, clicks the bare title screen to open the game
# window, and keeps a screenshot of it once the whole face shows clear of
# the texts (the target's first spot may lie off the window; it jumps every
# 1.5 s).
shoot() {
  local scale=$1 shot=$2 title window="" i result
  start_game env QT_SCALE_FACTOR="$scale" "$game"
  title=$(game_windows | head -n 1)
  # A click on the title text while it slides in does nothing; click again.
  for ((i = 0; i < 100; i++)); do
    xdotool mousemove --window "$title" 5 5 click 1 2>/dev/null || true
    sleep 0.2
    window=$(xdotool search --onlyvisible --name '^ポロネッタ$' 2>/dev/null | grep -vx "$title" | head -n 1 || true)
    [[ -z $window ]] || break
  done
  [[ -n $window ]] || fail "a click on the title screen did not open the game window"
  [[ $(window_size "$window") == "$((189 * scale)) $((210 * scale))" ]] ||
    fail "at scale $scale the game window is $(window_size "$window") device pixels"
  for ((i = 0; i < 60; i++)); do
    result=2
    if import -window "$window" "png:$shot" 2>/dev/null; then
      result=0
      "$shot_check" usable "$shot" "$scale" >/dev/null || result=$?
    fi
    ((result == 2)) || break
    sleep 0.5
  done
  ((result == 0)) || fail "at scale $scale the face never showed whole and clear of the texts"
  stop_game
}

start_display --wm
shoot 1 "$work/1x.png"
shoot 2 "$work/2x.png"

[[ -z ${SHOTS_DIR:-} ]] || cp "$work/1x.png" "$work/2x.png" "$SHOTS_DIR/"
"$shot_check" face "$work/1x.png" 1
"$shot_check" face "$work/2x.png" 2
"$shot_check" texts "$work/2x.png" "$work/1x.png"

# The same checks turn down the 1x window enlarged as a picture, so they do
# tell drawing at 2x from enlarging afterwards.
expect_wrong() {
  local result=0 out
  out=$("$shot_check" "$@") || result=$?
  ((result == 1)) || fail "shot_check $* should find fault but gave $result: $out"
  echo "1x enlarged afterwards, turned down as it should be:"
  echo "$out"
}
"$shot_check" enlarge "$work/1x.png" "$work/blocky.png" blocky
"$shot_check" enlarge "$work/1x.png" "$work/smooth.png" smooth
expect_wrong texts "$work/blocky.png" "$work/1x.png"
expect_wrong texts "$work/smooth.png" "$work/1x.png"
expect_wrong face "$work/smooth.png" 2
