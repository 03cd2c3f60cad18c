#!/usr/bin/env bash
# The package as apt sees it: its name, version, section and maintainer, the
# library and font dependencies, and where each file goes.
#   deb_contents.sh DEB_DIR VERSION APP_ID SIZE...
set -euo pipefail
source "$(dirname "$0")/common.sh"
need dpkg-deb
dir=$1 version=$2 id=$3
shift 3
debs=("$dir"/poronetta_*.deb)
((${#debs[@]} == 1)) && [[ -f ${debs[0]} ]] || fail "expected one poronetta_*.deb in $dir"
deb=${debs[0]}
field() { dpkg-deb -f "$deb" "$1"; }

[[ $(field Package) == poronetta ]] || fail "package name $(field Package)"
[[ $(field Version) == "$version" ]] || fail "version $(field Version), the project is $version"
[[ $(field Section) == games ]] || fail "section $(field Section)"
[[ $(field Maintainer) =~ @example\.org\>$ ]] || fail "maintainer $(field Maintainer)"
depends=$(field Depends)
for wanted in 'fonts-ipafont-gothic | fonts-noto-cjk' 'fonts-ipafont-mincho | fonts-noto-cjk' \
              libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6; do
  [[ ", $depends," == *", $wanted"[\ ,]* ]] || fail "Depends lacks $wanted: $depends"
done

expected=(./usr/games/poronetta "./usr/share/applications/$id.desktop" "./usr/share/metainfo/$id.metainfo.xml")
for n; do
  expected+=("./usr/share/icons/hicolor/${n}x$n/apps/$id.png")
done
files=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[[ $files == "$wanted" ]] ||
  fail "package files differ from the expected ones:$(diff <(echo "$wanted") <(echo "$files") | sed 's/^/ /')"

dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -x './usr/bin/' >/dev/null && fail "the package holds an empty /usr/bin"

# Stripped: a shipped game carries no debugging sections.
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/games/poronetta >"$work/poronetta"
if command -v readelf >/dev/null; then
  ! readelf -S "$work/poronetta" | grep -q '\.debug_' || fail "the packaged program is not stripped"
fi

echo "package $(basename "$deb"): Depends: $depends"
