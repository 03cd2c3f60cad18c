#!/usr/bin/env bash
# One version throughout: the program's --version, the manual, the newest
# release in the metainfo and the newest debian/changelog entry all give the
# project's version, and the manual and the metainfo its release date, so no
# place offers an old version number for a new build.
#   release_version.sh VERSION DATE PROGRAM MANUAL METAINFO CHANGELOG
set -euo pipefail
source "$(dirname "$0")/common.sh"
need dpkg-parsechangelog
version=$1 date=$2 program=$3 manual=$4 metainfo=$5 changelog=$6

said=$("$program" --version) || fail "$program --version failed"
[[ $said == "poronetta $version" ]] || fail "--version says '$said', the project is $version"

read -r th < <(grep '^\.TH ' "$manual")
[[ $th == ".TH PORONETTA 6 \"$date\" \"poronetta $version\" \"Games\"" ]] ||
  fail "the manual's heading is '$th', not version $version of $date"

newest=$(grep -o '<release version="[^"]*" date="[^"]*"' "$metainfo" | head -n 1)
[[ $newest == "<release version=\"$version\" date=\"$date\"" ]] ||
  fail "the newest release in the metainfo is '$newest', the project is $version of $date"

# The Debian revision after the last hyphen is the package's own.
packaged=$(dpkg-parsechangelog -l "$changelog" -S Version)
[[ ${packaged%-*} == "$version" ]] || fail "debian/changelog's newest entry is $packaged, the project is $version"

echo "version $version of $date in --version, the manual, the metainfo and debian/changelog ($packaged)"
