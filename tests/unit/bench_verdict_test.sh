#!/usr/bin/env bash
# The benchmarks' verdict: the table comes through unchanged, and the exit
# status is 1, naming the figure, exactly when a row's target is MISSED.
#   bench_verdict_test.sh VERDICT
set -euo pipefail
verdict=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
header='figure                                                     game      floor   ratio  target'
met='start-up: exec to first window viewable, ms                27.8       28.6   0.972  <= 1.15 x      met'
missed='peak resident memory (VmHWM), MiB                         38.34      30.10   1.274  <= 1.20 x      MISSED'
event_missed='  click with the view, repaint included                  263.06   1.00 paints, 10149 px each   < 200 us  MISSED'
reported='clock tick lateness worst, ms: median (highest)           1.05 (3.26)   0.60 (11.05)  (reported)'

# One case per index: the table's rows, the exit status, the figure stderr names.
tables=("$header"$'\n'"$met"$'\n'"$reported"
        "$header"$'\n'"$met"$'\n'"$missed"$'\n'"$reported"
        "$header"$'\n'"$event_missed")
statuses=(0 1 1)
names=("" "peak resident memory (VmHWM), MiB" "click with the view, repaint included")
for i in "${!tables[@]}"; do
  result=0
  out=$(printf '%s\n' "${tables[i]}" | "$verdict" 2>"$work/err") || result=$?
  err=$(cat "$work/err")
  ((result == statuses[i])) || fail "exit status $result, not ${statuses[i]}, for:"$'\n'"${tables[i]}"
  [[ $out == "${tables[i]}" ]] || fail "the table did not come through unchanged: $out"
  if [[ -n ${names[i]} ]]; then
    [[ $err == *"${names[i]}"* ]] || fail "stderr does not name '${names[i]}': $err"
  else
    [[ -z $err ]] || fail "a table with every target met printed: $err"
  fi
done
echo "the verdict passes tables with every target met and fails those with one missed"
