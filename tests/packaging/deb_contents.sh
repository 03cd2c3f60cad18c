#!/usr/bin/env bash
# The package as apt sees it: its name, version, section and maintainer, the
# library and font dependencies, what it suggests, where each file goes, one
# maker's name throughout, and a program built as Debian hardens it.
#   deb_contents.sh DEB_DIR SOURCE_DIR VERSION APP_ID SIZE...
set -euo pipefail
source "$(dirname "$0")/common.sh"
need dpkg-deb readelf
dir=$1 source=$2 version=$3 id=$4
shift 4
debs=("$dir"/poronetta_*.deb)
[[ ${#debs[@]} == 1 && -f ${debs[0]} ]] || fail "expected one poronetta_*.deb in $dir"
deb=${debs[0]}
field() { dpkg-deb -f "$deb" "$1"; }

[[ $(field Package) == poronetta ]] || fail "package name $(field Package)"
# The project's version and a Debian revision of the package's own.
[[ $(field Version) =~ ^$version-[0-9]+$ ]] || fail "version $(field Version), the project is $version"
[[ $(field Section) == games ]] || fail "section $(field Section)"
[[ $(field Maintainer) =~ ^(.+)\ \<[^@\>]+@example\.org\>$ ]] || fail "maintainer $(field Maintainer)"
maker=${BASH_REMATCH[1]}
depends=$(field Depends)
for wanted in 'fonts-ipafont-gothic | fonts-noto-cjk' 'fonts-ipafont-mincho | fonts-noto-cjk' \
              libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6 qt6-qpa-plugins; do
  [[ ", $depends," == *", $wanted"[\ ,]* ]] || fail "Depends lacks $wanted: $depends"
done
[[ $(field Suggests) == qt6-wayland ]] || fail "Suggests '$(field Suggests)', not qt6-wayland"

expected=(./usr/games/poronetta "./usr/share/applications/$id.desktop" "./usr/share/metainfo/$id.metainfo.xml"
          ./usr/share/man/man6/poronetta.6.gz ./usr/share/doc/poronetta/copyright
          ./usr/share/doc/poronetta/changelog.Debian.gz ./usr/share/lintian/overrides/poronetta)
for n; do
  expected+=("./usr/share/icons/hicolor/${n}x$n/apps/$id.png")
done
files=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[[ $files == "$wanted" ]] ||
  fail "package files differ from the expected ones:$(diff <(echo "$wanted") <(echo "$files") | sed 's/^/ /')"

dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -x './usr/bin/' >/dev/null && fail "the package holds an empty /usr/bin"
unpacked=$work/unpacked
dpkg-deb -x "$deb" "$unpacked"

# The copyright is the machine-readable kind, with the MIT licence, and the
# same maker holds it, writes the metainfo, holds the LICENSE and signs the
# title screen's credit line.
copyright=$unpacked/usr/share/doc/poronetta/copyright
head -n 1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
  fail "the copyright file is not in the machine-readable format"
grep -qx "Copyright: [0-9]* $maker" "$copyright" || fail "the copyright is not held by $maker"
grep -qx 'License: Expat' "$copyright" || fail "the copyright file gives no MIT (Expat) licence"
grep -q 'Permission is hereby granted, free of charge' "$copyright" || fail "the copyright file lacks the licence text"
grep -q "<developer_name>$maker</developer_name>" "$unpacked/usr/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo's developer is not $maker"
grep -qx "Copyright (c) [0-9]* $maker" "$source/LICENSE" || fail "the LICENSE is not held by $maker"
grep -qF "\"制作 $maker\"" "$source/src/windows/title_screen.cpp" ||
  fail "the title screen's credit line does not name $maker"
program=$unpacked/usr/games/poronetta

# The manual page is the game's, in section 6.
zcat "$unpacked/usr/share/man/man6/poronetta.6.gz" | grep -q '^\.TH PORONETTA 6 ' || fail "the manual page is not poronetta(6)"

# Stripped: no debugging sections and no compiler notes; linked with every
# relocation resolved at start-up (bindnow) and as a position-independent
# executable.
! readelf -S "$program" | grep -q '\.debug_' || fail "the packaged program is not stripped"
! readelf -S "$program" | grep -q '\.comment' || fail "the packaged program keeps its .comment section"
readelf -d "$program" | grep -q 'BIND_NOW' || fail "the packaged program is not linked with -z now"
readelf -h "$program" | grep -q 'DYN (Position-Independent Executable' || fail "the packaged program is not PIE"

echo "package $(basename "$deb"): Depends: $depends; Suggests: $(field Suggests); by $maker"
