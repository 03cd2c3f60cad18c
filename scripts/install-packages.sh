#!/usr/bin/env bash
# Installs the Debian packages this machine lacks for one use of the tree;
# instant when everything is already there (apt-get as root, sudo otherwise).
#   scripts/install-packages.sh play    building and playing
#   scripts/install-packages.sh test    that, plus what the test suite drives
#   scripts/install-packages.sh bench   that of play, plus what the benchmarks drive
#   scripts/install-packages.sh package that of play, plus Debian's packaging tools
set -euo pipefail

profile=${1:-play}
packages=(g++ cmake ninja-build pkgconf qt6-base-dev libxcb1-dev
          fonts-ipafont-gothic fonts-ipafont-mincho fonts-noto-cjk)
case $profile in
  play) ;;
  test)
    packages+=(googletest libgtest-dev libgmock-dev libbenchmark-dev
               xvfb xauth openbox wmctrl xdotool xclip x11-utils x11-apps imagemagick
               strace desktop-file-utils appstream dpkg-dev fakeroot file fontconfig
               libclang-rt-14-dev libxcb-xtest0-dev clang-format shellcheck)
    # The desktop tests run both windows under these window managers and
    # under weston's XWayland (xfwm4 reads its settings over a session bus).
    packages+=(xfwm4 dbus-daemon icewm fluxbox metacity fvwm weston xwayland)
    # ... and under GNOME's, KDE's (breeze draws its title bars) and Cinnamon's managers, i3 and sway.
    packages+=(mutter kwin-x11 kwin-wayland kwin-style-breeze muffin cinnamon-settings-daemon i3 sway)
    # The whole game on Qt's Wayland platform reads its result off the compositor's clipboard.
    packages+=(wl-clipboard)
    # The package tests build the .deb (dpkg-buildpackage insists on
    # build-essential), lint it and try it in a private root.
    packages+=(build-essential debhelper lintian)
    # Qt's Wayland platform, for the start-up tests on a stale or silent Wayland display.
    packages+=(qt6-wayland)
    # A screen that takes new sizes (RandR), for centring on a resized screen.
    packages+=(tigervnc-standalone-server x11-xserver-utils)
    # The kit's pixel watch hears a window's changes through XDamage.
    packages+=(libxcb-damage0-dev)
    # Debian's autopkgtest runs the package's own tests against the .deb.
    packages+=(autopkgtest)
    # Clipboard managers that keep the result once a signal has ended the game.
    packages+=(parcellite xfce4-clipman) ;;
  bench)
    packages+=(libxcb-xtest0-dev libbenchmark-dev xvfb)
    packages+=(libxcb-damage0-dev openbox) ;;
  # The package's build runs the tests that need no display.
  package) packages+=(build-essential debhelper dpkg-dev libgtest-dev libgmock-dev fontconfig) ;;
  *) echo "usage: $0 play|test|bench|package" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [[ $status == installed ]] || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=()
  ((EUID == 0)) || sudo=(sudo)
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
