#!/usr/bin/env bash
# The layers depend on each other in one direction only, and the game's own
# layers never see Qt or X: each folder's includes of the project's headers
# stay within the folders below it, so a wrong include fails here even where
# it would still compile (every include is written from src/).
#   layers_test.sh SOURCE_DIR
set -euo pipefail
cd "$1/src"

# A layer, then the layers (or single headers) its files may include.
layers=(
  "toolkit|toolkit/"
  "rules|rules/ toolkit/"
  "windows|windows/ rules/ toolkit/ art/faces.h"
  "art|art/"
  "qt|qt/ toolkit/"
  "app|app/ qt/ windows/ rules/ toolkit/ art/"
)
# The layers that are plain C++: no Qt, no X.
plain=(toolkit rules windows art/faces.h)

failures=0
for layer in "${layers[@]}"; do
  IFS='|' read -r folder allowed <<<"$layer"
  while IFS=: read -r file line include; do
    ok=false
    for prefix in $allowed; do
      [[ $include == "$prefix"* ]] && ok=true
    done
    $ok || { echo "FAIL: src/$file:$line includes \"$include\", outside what $folder/ may use: $allowed"; failures=$((failures + 1)); }
  done < <(grep -rn -o -E '^#include "[^"]+"' --include='*.h' --include='*.cpp' "$folder" |
             sed -E 's/#include "([^"]+)"/\1/')
done

while IFS= read -r hit; do
  echo "FAIL: src/$hit: Qt or X in a layer that is plain C++"
  failures=$((failures + 1))
done < <(grep -rn -E '^#include <(Q|xcb/|X11/)' --include='*.h' --include='*.cpp' "${plain[@]}" || true)

# Every folder under src/ is a layer this test knows.
for folder in */; do
  known=false
  for layer in "${layers[@]}"; do
    [[ ${layer%%|*} == "${folder%/}" ]] && known=true
  done
  $known || { echo "FAIL: src/$folder is no layer this test knows"; failures=$((failures + 1)); }
done

((failures == 0)) || exit 1
echo "every layer includes only the layers below it; toolkit, rules and windows are plain C++"
