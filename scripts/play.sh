#!/usr/bin/env bash
# Installs what building and playing need, builds the game alone (no tests,
# no benchmarks) in build/, and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh play
exec build/poronetta
