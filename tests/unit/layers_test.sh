#!/usr/bin/env bash
# The layers depend on each other in one direction only, and the game's own
# layers never see Qt or X: each folder's includes of the project's headers
# stay within the folders below it, so a wrong include fails here even where
# it would still compile (every include is written from the project root).
#   layers_test.sh SOURCE_DIR
set -euo pipefail
cd "$1"

# A folder, then the project folders (or single headers) its files may include.
layers=(
  "screens/toolkit|screens/toolkit/"
  "rules|rules/ screens/toolkit/"
  "screens/windows|screens/windows/ rules/ screens/toolkit/ art/faces.h"
  "art|art/"
  "screens/qt|screens/qt/ screens/toolkit/"
  "app|app/ screens/qt/ screens/windows/ rules/ screens/toolkit/ art/"
)
# The folders that are plain C++: no Qt, no X.
plain=(screens/toolkit rules screens/windows art/faces.h)

failures=0
for layer in "${layers[@]}"; do
  IFS='|' read -r folder allowed <<<"$layer"
  while IFS=: read -r file line include; do
    ok=false
    for prefix in $allowed; do
      [[ $include == "$prefix"* ]] && ok=true
    done
    $ok || { echo "FAIL: $file:$line includes \"$include\", outside what $folder/ may use: $allowed"; failures=$((failures + 1)); }
  done < <(grep -rn -o -E '^#include "[^"]+"' --include='*.h' --include='*.cpp' "$folder" |
             sed -E 's/#include "([^"]+)"/\1/')
done

while IFS= read -r hit; do
  echo "FAIL: $hit: Qt or X in a layer that is plain C++"
  failures=$((failures + 1))
done < <(grep -rn -E '^#include <(Q|xcb/|X11/)' --include='*.h' --include='*.cpp' "${plain[@]}" || true)

((failures == 0)) || exit 1
echo "every layer includes only the layers below it; toolkit, rules and windows are plain C++"
