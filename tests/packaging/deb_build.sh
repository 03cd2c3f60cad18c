#!/usr/bin/env bash
# Builds the .deb with scripts/package.sh, as a release would, and checks
# that the path it prints last is the package it wrote.
#   deb_build.sh SOURCE_DIR OUT_DIR
set -euo pipefail
source "$(dirname "$0")/common.sh"
need dpkg-buildpackage dh dpkg-deb
source=$1 out=$2
rm -rf "$out"
"$source/scripts/package.sh" "$out" | tee "$work/package.log"
deb=$(tail -n 1 "$work/package.log")
[[ $deb == "$out"/poronetta_*.deb && -f $deb ]] || fail "package.sh's last line '$deb' is not a .deb in $out"
[[ $(ls "$out") == "$(basename "$deb")" ]] || fail "package.sh left more than the .deb in $out: $(ls "$out")"
# It builds from a copy: nothing of a Debian build is left in the tree.
for left in debian/.debhelper debian/poronetta debian/files debian/debhelper-build-stamp obj-*; do
  [[ ! -e $source/$left ]] || fail "building the package left $left in the tree"
done
echo "built $deb"
