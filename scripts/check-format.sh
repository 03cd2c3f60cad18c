#!/usr/bin/env bash
# Checks every C++ source and header that git tracks against .clang-format
# and fails naming those clang-format would change; `clang-format -i FILE...`
# rewrites them.  The style was set with clang-format 14, Debian 12's.
#   scripts/check-format.sh
set -euo pipefail
cd "$(dirname "$0")/.."

command -v clang-format >/dev/null || { echo "clang-format is not installed" >&2; exit 1; }
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
unformatted=()
for source in "${sources[@]}"; do
  if ! out=$(clang-format --dry-run --Werror --ferror-limit=1 "$source" 2>&1); then
    # Anything but a formatting difference (a bad .clang-format, say) is shown as it is.
    [[ $out == *"[-Wclang-format-violations]"* ]] || { echo "$out" >&2; exit 1; }
    unformatted+=("$source")
  fi
done
if ((${#unformatted[@]})); then
  echo "Not formatted as .clang-format says ($(clang-format --version)):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
echo "All ${#sources[@]} C++ sources and headers are formatted as .clang-format says"
