#!/usr/bin/env bash
# The same sources give the same .deb: every time stamp in it is the last
# commit's (or SOURCE_DATE_EPOCH's, when the builder sets one), and packing
# again later gives a file with the same checksum.
#   deb_reproducible.sh BUILD_DIR DEB_DIR SCRATCH_DIR SOURCE_DIR
set -euo pipefail
source "$(dirname "$0")/common.sh"
need cpack dpkg-deb
build=$1 dir=$2 again=$3 source=$4
deb=$(ls "$dir"/poronetta_*.deb)

epoch=${SOURCE_DATE_EPOCH:-}
if [[ -z $epoch ]]; then
  epoch=$(git -C "$source" log -1 --format=%ct 2>/dev/null) ||
    skip "neither SOURCE_DATE_EPOCH nor a git checkout: nothing to compare the time stamps with"
fi
stamp=$(TZ=UTC date -d "@$epoch" '+%F %T')
for part in fsys ctrl; do
  odd=$(dpkg-deb --$part-tarfile "$deb" | TZ=UTC tar -tv --full-time |
        awk -v s="$stamp" '$4 " " $5 != s' || true)
  [[ -z $odd ]] || fail "entries not stamped $stamp in the $part archive:"$'\n'"$odd"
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

# Packing again starts from a fresh staging tree, whose files and folders all
# have new time stamps of their own.
rm -rf "$again"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$again" >"$work/cpack.log" 2>&1 || fail "cpack failed: $(cat "$work/cpack.log")"
first=$(sha256sum <"$deb" | cut -d' ' -f1)
second=$(sha256sum <"$again/$(basename "$deb")" | cut -d' ' -f1)
[[ $first == "$second" ]] || fail "packing twice gave different files: $first and $second"
echo "$(basename "$deb") stamped $stamp; packed twice, sha256 $first both times"
