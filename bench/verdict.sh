#!/usr/bin/env bash
# Passes the figure table from stdin through to stdout, then fails (exit 1)
# naming every figure whose target the table marks MISSED, so a script or CI
# running the benchmarks sees a missed target in the exit status.
#   bench_table ... | bench/verdict.sh
set -euo pipefail
missed=()
while IFS= read -r line; do
  printf '%s\n' "$line"
  [[ $line =~ [[:space:]]MISSED$ ]] && missed+=("$(sed 's/^ *//; s/  .*//' <<<"$line")")
done
if ((${#missed[@]})); then
  echo "Targets missed: $(printf '%s; ' "${missed[@]}" | sed 's/; $//')" >&2
  exit 1
fi
