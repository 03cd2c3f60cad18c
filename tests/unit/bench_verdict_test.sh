#!/usr/bin/env bash
# The benchmarks' verdict: the table comes through unchanged, and the exit
# status is 1, naming the figure, exactly when a row's target is MISSED; and
# the table holds each of the click-rate, first-text and held-press figures
# to its own target, read off made-up results.
#   bench_verdict_test.sh VERDICT BENCH_TABLE
set -euo pipefail
verdict=$1 table=$2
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

# The table's own verdicts, on results of two runs as the probe leaves them.
# Each case: the start of the row it checks, the verdict that row must give
# (its ratio before it, where the case names one), and the files it writes
# (FILE:LINE/LINE;...), RUN in a name standing for the run's number.  The
# second run's figures are 1.1 times the first's, so that the ratios stay as
# written while a median of one program's runs pooled with the other's would
# read otherwise.
cases=(
  # The X server's share counts: the game draws less itself but makes the server draw more.
  "CPU + X server, 50 clicks a second|MISSED|rate50-game-RUN.txt:cpu_ms_per_s=10/server_ms_per_s=25;rate50-floor-RUN.txt:cpu_ms_per_s=20/server_ms_per_s=10"
  "CPU + X server, 50 clicks a second|met|rate50-game-RUN.txt:cpu_ms_per_s=15/server_ms_per_s=10;rate50-floor-RUN.txt:cpu_ms_per_s=20/server_ms_per_s=10"
  "CPU + X server, 1 click a second|met|rate1-game-RUN.txt:cpu_ms_per_s=3/server_ms_per_s=1;rate1-floor-RUN.txt:cpu_ms_per_s=3/server_ms_per_s=1"
  "CPU + X server, 10 clicks a second, scale 2|MISSED|scale2-game-RUN.txt:cpu_ms_per_s=6/server_ms_per_s=4;scale2-floor-RUN.txt:cpu_ms_per_s=5/server_ms_per_s=4"
  # Reported beside the sum, never held to a target.
  "  the program alone, 20 clicks a second|(reported)|rate20-game-RUN.txt:cpu_ms_per_s=30/server_ms_per_s=1;rate20-floor-RUN.txt:cpu_ms_per_s=10/server_ms_per_s=1"
  # The floor with the game's rewrites: the game's sum over that floor's, not the plain floor's.
  "  beside a floor with the game's rewrites|0.667  (reported)|rate20-game-RUN.txt:cpu_ms_per_s=30/server_ms_per_s=10;rate20-floor-RUN.txt:cpu_ms_per_s=10/server_ms_per_s=10;rate20-rewrites-RUN.txt:cpu_ms_per_s=50/server_ms_per_s=10"
  "exec to first painted text|MISSED|start-game-RUN-1.txt:first_text_ms=30;start-floor-RUN-1.txt:first_text_ms=25"
  "exec to first painted text|met|start-game-RUN-1.txt:first_text_ms=24;start-floor-RUN-1.txt:first_text_ms=25;start-game-RUN-2.txt:first_text_ms=26;start-floor-RUN-2.txt:first_text_ms=26"
  # A start-up that failed before its first text leaves the ones after it counted.
  "exec to first painted text|met|start-game-RUN-1.txt:startup_ms=14;start-game-RUN-2.txt:first_text_ms=24;start-floor-RUN-1.txt:first_text_ms=25"
  "  on a cold font cache|MISSED|cold-game-RUN-1.txt:first_text_ms=250;cold-floor-RUN-1.txt:first_text_ms=220"
  # A press held 30 ms: the game answers at the release, the floor at the press.
  "  held 30 ms, from the release: median|met|held-game-RUN.lat:31 31000 1/30 30500 0;held-floor-RUN.lat:0 500 -30"
  "  held 30 ms, from the release: median|MISSED|held-game-RUN.lat:40 40000 10/39 39000 9;held-floor-RUN.lat:0 500 -30"
  "  held 30 ms, from the press: median|(reported)|held-game-RUN.lat:31 31000 1/30 30500 0;held-floor-RUN.lat:0 500 -30"
)
write_case() {
  local dir=$1 files=$2 entry run name factor
  IFS=';' read -r -a entries <<<"$files"
  for entry in "${entries[@]}"; do
    for run in 1 2; do
      name=${entry%%:*} factor=$((run == 1 ? 10 : 11))
      # Every number, alone or after "key=", times the run's factor.
      tr '/' '\n' <<<"${entry#*:}" |
        awk -v f="$factor" '{ for (i = 1; i <= NF; i++) { n = index($i, "=");
                                $i = n ? substr($i, 1, n) substr($i, n + 1) * f / 10 : $i * f / 10 } print }' \
        >"$dir/${name//RUN/$run}"
    done
  done
}
for i in "${!cases[@]}"; do
  IFS='|' read -r row expected files <<<"${cases[i]}"
  dir=$work/case$i
  mkdir "$dir"
  write_case "$dir" "$files"
  out=$("$table" "$dir" 2) || fail "the table failed on case $i"
  line=$(grep -F -- "$row" <<<"$out" | head -n1) || fail "no row '$row' in the table of case $i:"$'\n'"$out"
  [[ $line == *"$expected" ]] || fail "case $i: the row reads '$line', not $expected"
  if [[ $expected == MISSED ]]; then
    result=0
    "$verdict" <<<"$out" >/dev/null 2>"$work/err" || result=$?
    ((result == 1)) || fail "case $i: the verdict passed a table with '$row' missed"
    grep -qF -- "${row#  }" "$work/err" || fail "case $i: the verdict does not name '$row'"
  fi
done
echo "the verdict passes tables with every target met and fails those with one missed;" \
  "the table holds the click rates, the first text and the held presses to their targets"
