#!/usr/bin/env bash
# Checks every shell script that git tracks (the *.sh files, and the files
# whose first line runs bash or sh) with shellcheck, which reads
# .shellcheckrc, and fails where it finds anything.  Code that is right as it
# stands says so beside it: `# shellcheck disable=SCxxxx # why`.
#   scripts/check-shell.sh
set -euo pipefail
cd "$(dirname "$0")/.."

command -v shellcheck >/dev/null || { echo "shellcheck is not installed" >&2; exit 1; }
scripts=()
while IFS= read -r -d '' file; do
  first=
  [[ $file == *.sh || ! -f $file ]] || IFS= read -r first <"$file" || true
  if [[ $file == *.sh || $first =~ ^#!.*[/\ ](ba)?sh([[:space:]]|$) ]]; then
    scripts+=("$file")
  fi
done < <(git ls-files -z)
if ! shellcheck "${scripts[@]}" >&2; then
  echo "shellcheck $(shellcheck --version | sed -n 's/^version: //p') finds the above in the shell scripts" >&2
  exit 1
fi
echo "All ${#scripts[@]} shell scripts pass shellcheck"
