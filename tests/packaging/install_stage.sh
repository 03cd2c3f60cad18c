#!/usr/bin/env bash
# Installs the built game into a fresh scratch prefix, as `cmake --install`
# would for a player building from source.
#   install_stage.sh BUILD_DIR STAGE_DIR
set -euo pipefail
build=$1 stage=$2
rm -rf "$stage"
cmake --install "$build" --prefix "$stage"
