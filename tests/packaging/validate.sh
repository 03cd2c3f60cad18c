#!/usr/bin/env bash
# Runs a desktop validator, skipping where the tool is not installed.
#   validate.sh TOOL ARG...
set -euo pipefail
source "$(dirname "$0")/common.sh"
need "$1"
"$@"
