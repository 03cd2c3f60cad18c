#!/usr/bin/env bash
# Debian's package checker finds nothing in the .deb: no error and no
# warning, and with every pedantic and informational check on, no tag at all.
#   deb_lintian.sh DEB_DIR
set -euo pipefail
source "$(dirname "$0")/common.sh"
need lintian
deb=$(ls "$1"/poronetta_*.deb)
# lintian says it would rather not run as root; that is all it says then.
lintian --fail-on error,warning "$deb" 2> >(grep -v 'running with root privileges' >&2) ||
  fail "lintian found errors or warnings in $(basename "$deb")"
lintian --pedantic -I --fail-on error,warning,info,pedantic "$deb" 2> >(grep -v 'running with root privileges' >&2) ||
  fail "lintian --pedantic -I tags $(basename "$deb")"
echo "lintian, plain and --pedantic -I: nothing to say about $(basename "$deb")"
