#!/usr/bin/env bash
# The resources compiled into the program carry no file modification times,
# so a fresh checkout builds the same program as an old one.  rcc writes a
# time stamp (8 bytes after each 14-byte entry) from format version 2 on.
#   resources_timeless.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/common.sh"
mapfile -t sources < <(find "$1" -name 'qrc_*.cpp' -not -path '*/tests/*' | sort)
((${#sources[@]})) || skip "no compiled Qt resources in $1"
for source in "${sources[@]}"; do
  version=$(sed -n 's/^ *int version = \([0-9]*\);.*/\1/p' "$source" | head -n 1)
  [[ -n $version ]] || fail "cannot find the resource format version in $source"
  ((version >= 2)) || { echo "$(basename "$source"): format version $version, no time stamps"; continue; }
  stamps=$(sed -n '/qt_resource_struct\[\] = {/,/^};/p' "$source" | grep -o '0x[0-9a-f]*' |
           awk '{n = NR - 1} n % 22 >= 14 && $1 != "0x0" {print; exit}')
  [[ -z $stamps ]] || fail "$(basename "$source") carries file time stamps (format version $version)"
  echo "$(basename "$source"): format version $version, time stamps all zero"
done
