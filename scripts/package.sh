#!/usr/bin/env bash
# Installs what building the Debian package needs and builds it with Debian's
# own tooling (debian/, dpkg-buildpackage), from a copy of the sources so the
# tree itself stays clean: the source package (.dsc, the upstream tarball
# and the Debian tarball), the .deb and its debugging symbols, the .buildinfo
# and the .changes that lists them all land in OUT_DIR (dist/ by default),
# and the .deb's path is the last line printed.
#   scripts/package.sh [OUT_DIR]
# The upstream tarball holds the tree as it stands but for debian/, which
# the Debian tarball brings (scripts/release.sh makes a release's from its
# tag, the same way); SOURCE_DATE_EPOCH defaults to the date
# of the newest debian/changelog entry, so the same sources give the same
# files.  DEB_BUILD_OPTIONS and DEB_BUILD_PROFILES (nocheck) pass through.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-dist}")

scripts/install-packages.sh package

version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
arch=$(dpkg-architecture -q DEB_HOST_ARCH)
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -S Timestamp)}
export SOURCE_DATE_EPOCH
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# dpkg-buildpackage builds in the source folder and writes to its parent.
src=$work/poronetta-$upstream
mkdir "$src"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # What git tracks or would track, as it is in the working tree.
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' path; do [[ -e $path ]] && printf '%s\0' "$path"; done |
    tar -c --null -T - | tar -x -C "$src"
else
  tar -c --exclude='./build*' --exclude=./dist . | tar -x -C "$src"
fi
# Sorted, owned by root and stamped with the changelog's date, so that the
# tarball depends on the files' contents alone.
tar -c -C "$work" --exclude="poronetta-$upstream/debian" --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$SOURCE_DATE_EPOCH" \
    --format=pax --pax-option=exthdr.name=%d/PaxHeaders/%f,delete=atime,delete=ctime "poronetta-$upstream" |
  xz -T1 -6 >"$work/poronetta_$upstream.orig.tar.xz"

# As many compiler jobs as there are processors, unless the builder chose.
if [[ " ${DEB_BUILD_OPTIONS:-} " != *" parallel="* ]]; then
  DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=$(nproc)"
  export DEB_BUILD_OPTIONS
fi
(cd "$src" && dpkg-buildpackage -us -uc)

changes=poronetta_${version}_$arch.changes
mkdir -p "$out"
# The .changes names every file of the upload, one per line after "Files:".
mv "$work/$changes" "$out/"
sed -n '/^Files:/,/^[^ ]/s/^ [0-9a-f]\{32\} [0-9]\+ [^ ]\+ [^ ]\+ //p' "$out/$changes" |
  while read -r file; do mv "$work/$file" "$out/"; done
echo "$out/poronetta_${version}_$arch.deb"
