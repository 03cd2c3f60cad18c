#!/usr/bin/env bash
# Installs what building the Debian package needs and builds it with Debian's
# own tooling (debian/, dpkg-buildpackage), from a copy of the sources so the
# tree itself stays clean.  The .deb lands in OUT_DIR (dist/ by default) and
# its path is the last line printed.
#   scripts/package.sh [OUT_DIR]
# SOURCE_DATE_EPOCH defaults to the date of the newest debian/changelog
# entry, so the same sources give the same .deb.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-dist}")

scripts/install-packages.sh package

version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg-architecture -q DEB_HOST_ARCH)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# dpkg-buildpackage builds in the source folder and writes to its parent.
src=$work/poronetta-$version
mkdir "$src"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # What git tracks or would track, as it is in the working tree.
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' path; do [[ -e $path ]] && printf '%s\0' "$path"; done |
    tar -c --null -T - | tar -x -C "$src"
else
  tar -c --exclude='./build*' --exclude=./dist . | tar -x -C "$src"
fi

# As many compiler jobs as there are processors, unless the builder chose.
if [[ " ${DEB_BUILD_OPTIONS:-} " != *" parallel="* ]]; then
  DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=$(nproc)"
  export DEB_BUILD_OPTIONS
fi
(cd "$src" && dpkg-buildpackage -us -uc -b)

deb=poronetta_${version}_$arch.deb
mkdir -p "$out"
mv "$work/$deb" "$out/$deb"
echo "$out/$deb"
