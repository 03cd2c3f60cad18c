#!/usr/bin/env bash
# The newest release in the metainfo is the version being built, so software
# centres never offer an old version number for a new build.
#   release_version.sh METAINFO VERSION
set -euo pipefail
source "$(dirname "$0")/common.sh"
newest=$(grep -o '<release version="[^"]*"' "$1" | head -n 1 | cut -d'"' -f2)
[[ $newest == "$2" ]] || fail "the newest release in the metainfo is '$newest', the project is $2"
grep -Eq "<release version=\"$2\" date=\"[0-9]{4}-[0-9]{2}-[0-9]{2}\"" "$1" || fail "release $2 has no date"
echo "newest release $newest"
