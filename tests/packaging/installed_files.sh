#!/usr/bin/env bash
# The installed tree holds exactly the program, its manual, its desktop
# entry, its metainfo and one icon per size, and they name each other consistently.
#   installed_files.sh STAGE BINDIR DATADIR APP_ID EXECUTABLE SIZE...
set -euo pipefail
source "$(dirname "$0")/common.sh"
stage=$1 bindir=$2 datadir=$3 id=$4 exe=$5
shift 5
sizes=("$@")

expected=("$bindir/$exe" "$datadir/man/man6/$exe.6" "$datadir/applications/$id.desktop"
          "$datadir/metainfo/$id.metainfo.xml")
for n in "${sizes[@]}"; do
  expected+=("$datadir/icons/hicolor/${n}x$n/apps/$id.png")
done
actual=$(cd "$stage" && find . -type f -o -type l | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[[ $actual == "$wanted" ]] ||
  fail "installed files differ from the expected ones:$(diff <(echo "$wanted") <(echo "$actual") | sed 's/^/ /')"

[[ -x $stage/$bindir/$exe ]] || fail "$bindir/$exe is not executable"

# A PNG's width and height are the big-endian words at bytes 16 and 20.
for n in "${sizes[@]}"; do
  png=$stage/$datadir/icons/hicolor/${n}x$n/apps/$id.png
  [[ $(head -c 8 "$png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] || fail "$png is not a PNG"
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" |
    awk '{print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8}')
  [[ "$w $h" == "$n $n" ]] || fail "the ${n}x$n icon is ${w}x$h"
done

desktop=$stage/$datadir/applications/$id.desktop
key() { sed -n "s/^$1=//p" "$desktop"; }
[[ $(key Exec) == "$exe" ]] || fail "the desktop entry starts '$(key Exec)', not $exe"
[[ $(key Icon) == "$id" ]] || fail "the desktop entry shows icon '$(key Icon)', not $id"
[[ $(key 'Name\[ja\]') == ポロネッタ ]] || fail "the Japanese menu name is '$(key 'Name\[ja\]')'"

metainfo=$stage/$datadir/metainfo/$id.metainfo.xml
grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $id.desktop"
grep -q "<binary>$exe</binary>" "$metainfo" || fail "the metainfo does not provide the binary $exe"
echo "installed tree complete: ${#expected[@]} files"
