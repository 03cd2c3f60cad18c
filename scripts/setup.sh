#!/usr/bin/env bash
# Installs what this machine lacks from Debian's packages, then configures and
# builds the game in build/.  Instant when everything is already there.
#   scripts/setup.sh play   what building and playing need
#   scripts/setup.sh test   that, plus what the test suite drives (Xvfb, xdotool, ...)
set -euo pipefail
cd "$(dirname "$0")/.."

profile=${1:-play}
packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
          fonts-ipafont-gothic fonts-ipafont-mincho fonts-noto-cjk)
if [[ $profile == test ]]; then
  packages+=(googletest libgtest-dev libgmock-dev libbenchmark-dev
             xvfb xauth openbox wmctrl xdotool xclip x11-utils x11-apps imagemagick
             strace desktop-file-utils appstream dpkg-dev fakeroot file fontconfig
             libclang-rt-14-dev)
fi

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

werror=OFF
[[ ${CI:-} == true ]] && werror=ON
cmake -S . -B build -G Ninja -DWARNINGS_AS_ERRORS=$werror >/dev/null
cmake --build build
