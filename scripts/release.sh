#!/usr/bin/env bash
# Makes the upstream tarball of a release from its tag: what git archive
# makes of the tag (all but debian/), in poronetta-VERSION/, compressed with xz.  The same tag
# gives the same bytes on any machine: git archive stamps every file with the
# tagged commit's time, and xz runs in one thread.  The tag is vVERSION, and
# the version must be the project's version at that tag.
#   scripts/release.sh TAG [OUT_DIR]     e.g. scripts/release.sh v1.0.0 dist
# It prints the tarball's path and its sha256.
set -euo pipefail
cd "$(dirname "$0")/.."
(($# >= 1 && $# <= 2)) || { echo "usage: $0 TAG [OUT_DIR]" >&2; exit 2; }
tag=$1
out=$(realpath -m "${2:-dist}")

git rev-parse -q --verify "refs/tags/$tag" >/dev/null || { echo "no tag $tag in this repository" >&2; exit 1; }
# project(poronetta VERSION x.y.z ...) in the tagged CMakeLists.txt.
version=$(git show "$tag:CMakeLists.txt" | sed -n 's/^project(poronetta VERSION \([0-9.]*\).*/\1/p')
[[ $tag == "v$version" ]] || { echo "tag $tag does not match the project version '$version' it holds" >&2; exit 1; }

mkdir -p "$out"
tarball=$out/poronetta-$version.tar.xz
# debian/ is the Debian package's own, which its source package brings.
git archive --format=tar --prefix="poronetta-$version/" "$tag" -- . ':(exclude)debian' | xz -T1 -6 >"$tarball"
echo "$tarball"
sha256sum "$tarball"
