#!/usr/bin/env bash
# The package's own autopkgtest (debian/tests) passes against the .deb just
# built, run by Debian's autopkgtest as a sponsor would run it.  Its null
# back end runs the tests where it stands, so it stands in a private root:
# the throwaway overlay of this machine that the install test uses, with the
# test's dependencies already there from scripts/install-packages.sh test,
# so neither a network nor a prepared image is needed, and the machine
# itself never has the package installed.
#   deb_autopkgtest.sh DEB_DIR
set -euo pipefail
here=$(realpath "$(dirname "$0")")
source "$here/common.sh"
need autopkgtest xvfb-run openbox xdotool xwininfo wmctrl
dir=$(realpath "$1")
debs=("$dir"/poronetta_*.deb)
dscs=("$dir"/poronetta_*.dsc)
[[ -f ${debs[0]} && -f ${dscs[0]} ]] || fail "no poronetta .deb and .dsc in $dir"

result=0
# The scratch folder is bound in, for autopkgtest's results to outlast the root.
in_private_root "$dir" "$work" -- env TMPDIR=/tmp autopkgtest --output-dir="$work/out" "${debs[0]}" "${dscs[0]}" -- null \
  >"$work/autopkgtest.log" 2>&1 || result=$?
status=$(dpkg-query -W -f='${db:Status-Abbrev}' poronetta 2>/dev/null || true)
[[ -z $status || $status == un* ]] || fail "the package reached this machine's dpkg: '$status'"
# Its exit status: 0 all passed, 2 some skipped, 4 some failed, 8 none ran,
# 12 and up its own error; the summary holds a line per test.
summary=$(cat "$work/out/summary" 2>/dev/null || true)
((result == 0)) || fail "autopkgtest ended with status $result:"$'\n'"$(tail -n 40 "$work/autopkgtest.log")"
grep -qE '^smoke +PASS' <<<"$summary" || fail "the smoke test did not pass:"$'\n'"$(tail -n 40 "$work/autopkgtest.log")"
echo "$summary"
