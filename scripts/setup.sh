#!/usr/bin/env bash
# Installs what this machine lacks from Debian's packages, then configures and
# builds the game in build/.  Instant when everything is already there.
#   scripts/setup.sh play   what building and playing need
#   scripts/setup.sh test   that, plus what the test suite drives (Xvfb, xdotool, ...)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh "${1:-play}"

werror=OFF
[[ ${CI:-} == true ]] && werror=ON
cmake -S . -B build -G Ninja -DWARNINGS_AS_ERRORS=$werror >/dev/null
cmake --build build
