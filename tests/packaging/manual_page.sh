#!/usr/bin/env bash
# The manual reads in any locale: in UTF-8 each Japanese word stands with its
# Latin gloss, in the C locale the gloss stands alone, and man renders both
# without a warning.  It documents the options, every exit status and each
# way the game refuses to start.
#   manual_page.sh MANUAL_PAGE
set -euo pipefail
source "$(dirname "$0")/common.sh"
need man
page=$1

# render LOCALE: the page as man shows it there, after failing on any warning.
render() {
  LC_ALL=$1 MANWIDTH=500 man --warnings -l "$page" 2>"$work/warnings" >"$work/page" ||
    fail "man could not render the page in $1: $(cat "$work/warnings")"
  [[ ! -s $work/warnings ]] || fail "man warns in $1:"$'\n'"$(cat "$work/warnings")"
  # Wide enough that no word is hyphenated, and joined into one line.
  tr -s ' \n' '  ' <"$work/page"
}
has() { [[ $text == *"$1"* ]] || fail "the page in $locale lacks '$1'"; }

# locale    the words as each shows them
cases=(
  "C.UTF-8  its title is ポロネッタ (Poronetta).|click スタート (Start) to play|or 終わる (Quit) to quit|titled クリア (Clear);"
  "C        its title is Poronetta.|click Start to play|or Quit to quit|titled Clear;"
)
for case in "${cases[@]}"; do
  read -r locale words <<<"$case"
  text=$(render "$locale")
  IFS='|' read -ra wanted <<<"$words"
  for words in "${wanted[@]}"; do has "$words"; done
  has "poronetta [-h|--help|--version]"
  for option in "-h, --help" "--version"; do has " $option "; done
  # Each status, and each refusal as the display check words it.
  for status in "0 the last window was closed" "1 no display could show" "2 an unknown option"; do has "$status"; done
  for refusal in "there is no display" "does not answer within 10 seconds" "fewer than 16 bits per pixel" \
                 "Wayland platform (qt6-wayland) is not installed" "Qt cannot start the platform"; do
    has "$refusal"
  done
done
LC_ALL=C grep -q '[^[:print:][:space:]]' <<<"$text" && fail "the C locale's page holds more than ASCII"
echo "the manual renders without a warning in UTF-8 and in the C locale, glossed in both"
