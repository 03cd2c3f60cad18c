#!/usr/bin/env bash
# The packaging tests' `need`: a tool that is there lets the test go on; one
# that is missing skips it (exit 77) on a developer's machine and fails it
# (exit 1) in CI, where the test command has installed everything.
#   need_test.sh
set -euo pipefail
here=$(dirname "$0")
missing=tool-that-no-machine-has-$$
# CI    tool      exit status
cases=(
  "-     sh        0"
  "-     missing   77"
  "true  sh        0"
  "true  missing   1"
)
for case in "${cases[@]}"; do
  read -r ci tool status <<<"$case"
  [[ $tool == missing ]] && tool=$missing
  [[ $ci == - ]] && ci=
  result=0
  CI=$ci bash -c 'source "$1/common.sh"; need "$2"; echo went on' need "$here" "$tool" >/dev/null 2>&1 || result=$?
  ((result == status)) || { echo "FAIL: need $tool with CI='$ci' gave $result, not $status" >&2; exit 1; }
done
echo "need goes on, skips and fails as it should"
