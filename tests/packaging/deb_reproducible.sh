#!/usr/bin/env bash
# The same sources give the same .deb: no time stamp in it is later than the
# newest debian/changelog entry (or SOURCE_DATE_EPOCH, when the builder sets
# one), and building again, from another folder and with the tests off
# (DEB_BUILD_OPTIONS=nocheck and the nocheck profile), gives a file with the
# same checksum.
#   deb_reproducible.sh SOURCE_DIR DEB_DIR SCRATCH_DIR
set -euo pipefail
source "$(dirname "$0")/common.sh"
need dpkg-buildpackage dpkg-parsechangelog dpkg-deb
source=$1 dir=$2 again=$3
deb=$(ls "$dir"/poronetta_*.deb)

epoch=${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -l "$source/debian/changelog" -S Timestamp)}
stamp=$(TZ=UTC date -d "@$epoch" '+%F %T')
for part in fsys ctrl; do
  late=$(dpkg-deb --$part-tarfile "$deb" | TZ=UTC tar -tv --full-time |
         awk -v s="$stamp" '$4 " " $5 > s' || true)
  [[ -z $late ]] || fail "entries later than $stamp in the $part archive:"$'\n'"$late"
done
# A .deb is an ar archive: 60-byte member headers carry a decimal mtime at
# byte 16 and a size at byte 48, members padded to an even length.
length=$(stat -c %s "$deb")
offset=8
while ((offset < length)); do
  header=$(dd if="$deb" iflag=skip_bytes,count_bytes skip="$offset" count=60 status=none)
  mtime=${header:16:12} size=${header:48:10}
  ((${mtime// /} == epoch)) || fail "ar member ${header:0:16} is stamped ${mtime// /}, not $epoch"
  offset=$((offset + 60 + ${size// /} + ${size// /} % 2))
done

# The second build starts from a fresh copy of the sources in a new folder,
# whose files all have new time stamps of their own, and builds no test
# (nocheck): neither may change a byte of the .deb.
rm -rf "$again"
DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }nocheck" DEB_BUILD_PROFILES=nocheck \
  "$source/scripts/package.sh" "$again" >"$work/package.log" 2>&1 || fail "package.sh failed: $(tail -n 20 "$work/package.log")"
grep -q 'ctest' "$work/package.log" && fail "the nocheck build ran the tests"
first=$(sha256sum <"$deb" | cut -d' ' -f1)
second=$(sha256sum <"$again/$(basename "$deb")" | cut -d' ' -f1)
[[ $first == "$second" ]] || fail "building again, elsewhere and under nocheck, gave different files: $first and $second"
echo "$(basename "$deb") stamped no later than $stamp; built again elsewhere under nocheck, sha256 $first both times"
