#!/usr/bin/env bash
# Packs the built game into a .deb with cpack, as a release would.
#   deb_build.sh BUILD_DIR OUT_DIR
set -euo pipefail
source "$(dirname "$0")/common.sh"
need cpack dpkg-deb dpkg-shlibdeps
build=$1 out=$2
rm -rf "$out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out"
ls "$out"/poronetta_*.deb
