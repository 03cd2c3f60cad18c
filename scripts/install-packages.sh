#!/usr/bin/env bash
# Installs the Debian packages this machine lacks for one use of the tree;
# instant when everything is already there (apt-get as root, sudo otherwise).
#   scripts/install-packages.sh play    building and playing
#   scripts/install-packages.sh test    that, plus what the test suite drives
#   scripts/install-packages.sh bench   that of play, plus what the benchmarks drive
set -euo pipefail

profile=${1:-play}
packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
          fonts-ipafont-gothic fonts-ipafont-mincho fonts-noto-cjk)
case $profile in
  play) ;;
  test)
    packages+=(googletest libgtest-dev libgmock-dev libbenchmark-dev
               xvfb xauth openbox wmctrl xdotool xclip x11-utils x11-apps imagemagick
               strace desktop-file-utils appstream dpkg-dev fakeroot file fontconfig
               libclang-rt-14-dev libxcb-xtest0-dev clang-format)
    packages+=(libxcb-damage0-dev) ;;
  bench)
    packages+=(libxcb-xtest0-dev libbenchmark-dev xvfb)
    packages+=(libxcb-damage0-dev openbox) ;;
  *) echo "usage: $0 play|test|bench" >&2; exit 2 ;;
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
