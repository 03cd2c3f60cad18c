#!/usr/bin/env bash
# A player's round trip with the package: apt installs it, the files land
# where Debian keeps them, the game started as its menu entry says opens its
# title screen, and apt removes it again without leaving a file behind.
# All of it happens in a private root: a throwaway overlay over this
# machine's / in a mount namespace of its own, so the machine itself never
# has the package installed.
#   deb_install.sh DEB_DIR SHOT_CHECK APP_ID SIZE...
set -euo pipefail
here=$(realpath "$(dirname "$0")")

if [[ -z ${IN_PRIVATE_ROOT:-} ]]; then
  source "$here/common.sh"
  # What the test uses from outside the machine's root file system is bound
  # into the private root at the same place: the sources, the build and
  # the package.
  binds=("$here/../.." "$(realpath "$1")" "$(dirname "$(realpath "$2")")")
  [[ -z ${PRIVATE_DESKTOP:-} ]] || binds+=("$(dirname "$(realpath "$PRIVATE_DESKTOP")")")
  result=0
  in_private_root "${binds[@]}" -- env IN_PRIVATE_ROOT=1 "$here/deb_install.sh" "$@" || result=$?
  # Whatever happened in there, this machine never saw the package.
  status=$(dpkg-query -W -f='${db:Status-Abbrev}' poronetta 2>/dev/null || true)
  [[ -z $status || $status == un* || $result == 77 ]] || fail "the package reached this machine's dpkg: '$status'"
  exit $result
fi

source "$here/common.sh"
need apt-get dpkg dpkg-query xdotool xwininfo xprop import
dir=$1 shot_check=$2 id=$3
shift 3
installed() { [[ $(dpkg-query -W -f='${db:Status-Status}' poronetta 2>/dev/null) == installed ]]; }
# The private root is this machine's: one that has the game installed
# already cannot show that installing it works.
installed && skip "poronetta is already installed on this machine"

debs=("$dir"/poronetta_*.deb)
[[ -f ${debs[0]} ]] || fail "no poronetta_*.deb in $dir"
(cd "$dir" && DEBIAN_FRONTEND=noninteractive apt-get install -y -q "./$(basename "${debs[0]}")")
installed || fail "apt-get did not install poronetta"

listed=$(dpkg -L poronetta)
wanted=(/usr/games/poronetta "/usr/share/applications/$id.desktop" "/usr/share/metainfo/$id.metainfo.xml"
        /usr/share/man/man6/poronetta.6.gz /usr/share/doc/poronetta/copyright)
for n; do
  wanted+=("/usr/share/icons/hicolor/${n}x$n/apps/$id.png")
done
for path in "${wanted[@]}"; do
  grep -qxF "$path" <<<"$listed" || fail "dpkg -L poronetta does not list $path"
  [[ -f $path ]] || fail "$path is listed but not on disk"
done
[[ -x /usr/games/poronetta ]] || fail "/usr/games/poronetta is not executable"
files=()
while read -r path; do
  [[ -d $path ]] || files+=("$path")
done <<<"$listed"

# The menu starts the game by name: the shell finds it the same way.
[[ $(PATH=/usr/local/bin:/usr/bin:/bin:/usr/games command -v poronetta) == /usr/games/poronetta ]] ||
  fail "poronetta is not found through PATH in /usr/games"

start_display --wm
# As the menu starts it: the desktop entry's Exec, found through the PATH
# Debian gives a desktop session.
exec_line=$(sed -n 's/^Exec=//p' "/usr/share/applications/$id.desktop")
start_game env PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games sh -c "exec $exec_line"
title=$(game_windows | head -n 1)
[[ $(window_size "$title") == "188 210" ]] || fail "the title screen is $(window_size "$title"), not 188 210"
# Taskbars match a window to its menu entry by the class in WM_CLASS.
class=$(xprop -id "$title" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
wm_class=$(sed -n 's/^StartupWMClass=//p' "/usr/share/applications/$id.desktop")
[[ $class == "$wm_class" ]] || fail "the window's class is '$class', the desktop entry expects '$wm_class'"
# The first frame may still be on its way when the window is mapped.
for ((i = 0; i < 50; i++)); do
  result=2
  if import -window "$title" "png:$work/title.png" 2>/dev/null; then
    result=0
    "$shot_check" title "$work/title.png" 1 || result=$?
  fi
  ((result == 2)) || break
  sleep 0.1
done
((result == 0)) || fail "the installed game's title screen does not show its gradient"
stop_game

DEBIAN_FRONTEND=noninteractive apt-get remove -y -q poronetta
! installed || fail "poronetta is still installed after apt-get remove"
status=$(dpkg-query -W -f='${db:Status-Abbrev}' poronetta 2>/dev/null || true)
[[ -z $status || $status == un* ]] || fail "dpkg still knows poronetta as '$status'"
for path in "${files[@]}"; do
  [[ ! -e $path ]] || fail "$path is left after removing the package"
done
echo "installed ${#files[@]} files, saw the title screen, removed them all"
