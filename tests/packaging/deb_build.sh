#!/usr/bin/env bash
# Builds the source package and the .deb with scripts/package.sh, as a
# release would, and checks that the path it prints last is the package it
# wrote, beside the rest of the upload.
#   deb_build.sh SOURCE_DIR OUT_DIR
set -euo pipefail
source "$(dirname "$0")/common.sh"
need dpkg-buildpackage dh dpkg-deb
source=$1 out=$2
rm -rf "$out"
"$source/scripts/package.sh" "$out" | tee "$work/package.log"
deb=$(tail -n 1 "$work/package.log")
[[ $deb == "$out"/poronetta_*.deb && -f $deb ]] || fail "package.sh's last line '$deb' is not a .deb in $out"
# The whole upload: the source package, the .deb and its debugging symbols,
# and the .changes and .buildinfo that list them; nothing else.
name=$(basename "$deb" .deb)
version=${name#poronetta_} arch=${name##*_}
version=${version%_*}
upstream=${version%-*}
wanted=$(printf '%s\n' "poronetta_$version.dsc" "poronetta_$upstream.orig.tar.xz" "poronetta_$version.debian.tar.xz" \
                         "poronetta_${version}_$arch.deb" "poronetta-dbgsym_${version}_$arch.deb" \
                         "poronetta_${version}_$arch.buildinfo" "poronetta_${version}_$arch.changes" | sort)
[[ $(ls "$out") == "$wanted" ]] || fail "package.sh's files in $out differ:$(diff <(echo "$wanted") <(ls "$out") | sed 's/^/ /')"
listed=$(sed -n '/^Files:/,/^[^ ]/s/^ .* //p' "$out/poronetta_${version}_$arch.changes" | sort)
[[ $listed == "$(grep -v '\.changes$' <<<"$wanted")" ]] || fail "the .changes lists: $listed"
# It builds from a copy: nothing of a Debian build is left in the tree.
for left in debian/.debhelper debian/poronetta debian/files debian/debhelper-build-stamp obj-*; do
  [[ ! -e $source/$left ]] || fail "building the package left $left in the tree"
done
echo "built $deb"
