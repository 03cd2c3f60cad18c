#!/usr/bin/env bash
# Debian's package checker finds nothing in the upload: the .changes, and
# through it the source package (.dsc), the .deb and the .buildinfo, give no
# tag at all with every pedantic, informational and experimental check on,
# past the two that debian/ overrides with its reasons.
# lintian keeps its scratch files in a private TMPDIR that goes with the test.
#   deb_lintian.sh DEB_DIR
set -euo pipefail
source "$(dirname "$0")/common.sh"
need lintian
changes=$(ls "$1"/poronetta_*.changes)
export TMPDIR=$work/tmp
mkdir "$TMPDIR"
# lintian says it would rather not run as root; that is all it says then.
# The overridden tags are shown too: that both the source and the binary
# package were checked shows in their overrides, which name each.
result=0
lintian -EvIL +pedantic --display-experimental --show-overrides \
  "$changes" >"$work/lintian.log" 2> >(grep -v 'running with root privileges' >&2) || result=$?
cat "$work/lintian.log"
((result == 0)) || fail "lintian failed with status $result"
# A tag line is its one-letter level, a colon and the package.
tags=$(grep -E '^[EWIPX]: ' "$work/lintian.log" || true)
if [[ -n $tags ]]; then
  fail "lintian tags the upload $(basename "$changes"):"$'\n'"$tags"
fi
for package in 'poronetta source' poronetta; do
  grep -q "^O: $package: " "$work/lintian.log" || fail "lintian did not check $package"
done
echo "lintian -EvIL +pedantic --display-experimental: nothing to say about $(basename "$changes") and its files"
