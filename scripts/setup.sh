#!/usr/bin/env bash
# Installs what this machine lacks from Debian's packages, then configures and
# builds in build/.  Instant when everything is already there.
#   scripts/setup.sh play   what building and playing need; builds the game alone
#   scripts/setup.sh test   that, plus what the test suite drives (GoogleTest,
#                           Xvfb, xdotool, ...); builds the game and its tests
set -euo pipefail
cd "$(dirname "$0")/.."

profile=${1:-play}
case $profile in
  play) testing=OFF ;;
  test) testing=ON ;;
  *) echo "usage: $0 play|test" >&2; exit 2 ;;
esac
scripts/install-packages.sh "$profile"

werror=OFF
[[ ${CI:-} == true ]] && werror=ON
# With the tests on, a test dependency that is missing stops the configure
# step; with them off, nothing of the tests is looked for or built.
cmake -S . -B build -G Ninja -DWARNINGS_AS_ERRORS=$werror \
      -DBUILD_TESTING=$testing -DBUILD_BENCHMARKS=OFF >/dev/null
cmake --build build
