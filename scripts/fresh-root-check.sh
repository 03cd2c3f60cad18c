#!/usr/bin/env bash
# Tries the README's commands the way a new player or developer meets them:
# on a bare Debian 12 (debootstrap minbase with git and ca-certificates, as
# root, no display), each on a fresh copy of that root with a clone of this
# checkout's HEAD.  Needs root, debootstrap and the network to Debian's
# archive (the machine's own apt sources are used).
#   scripts/fresh-root-check.sh [CHECK...]   checks: source play package rebuild test
#                                            (all but rebuild and test by default)
#     source  the README's "From source" build with exactly the packages it names
#     play    scripts/play.sh: the game alone is built, then, with no display,
#             it says so in one line and exits with status 1
#     package scripts/package.sh builds the .deb, and apt installs it there
#     rebuild the source package that scripts/package.sh makes here, rebuilt
#             there with only build-essential and its Build-Depends, gives
#             the same .deb, byte for byte
#     test    scripts/test.sh under CI=true: the whole test suite passes
# FRESH_ROOT_DIR names a scratch folder to keep the bare root in between
# runs (it is made once and reused); by default one is made and removed.
# Each check prints its time and the last lines it printed.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

((EUID == 0)) || { echo "the fresh root needs root (debootstrap, mount, chroot)" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "debootstrap is not installed" >&2; exit 1; }
checks=("$@")
((${#checks[@]})) || checks=(source play package)
for check in "${checks[@]}"; do
  [[ $check == @(source|play|package|rebuild|test) ]] ||
    { echo "unknown check '$check': source, play, package, rebuild or test" >&2; exit 2; }
done

if [[ -n ${FRESH_ROOT_DIR:-} ]]; then
  scratch=$(realpath -m "$FRESH_ROOT_DIR")
  mkdir -p "$scratch"
else
  scratch=$(mktemp -d "${TMPDIR:-/var/tmp}/fresh-root.XXXXXX")
  trap 'rm -rf --one-file-system "$scratch"' EXIT
fi
bare=$scratch/bare

# The archive the machine itself installs from.
mirror=$(sed -n 's/^URIs:[[:space:]]*\([^[:space:]]*\).*/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n 1)
if [[ -z $mirror && -f /etc/apt/sources.list ]]; then
  mirror=$(sed -n 's/^deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]*\)[[:space:]]\+bookworm[[:space:]].*/\2/p' \
           /etc/apt/sources.list | head -n 1)
fi
[[ -n $mirror ]] || { echo "no Debian archive found in this machine's apt sources" >&2; exit 1; }

if [[ ! -e $bare/.complete ]]; then
  rm -rf --one-file-system "$bare"
  echo "Making a bare Debian 12 root in $bare from $mirror"
  started=$SECONDS
  debootstrap --variant=minbase --include=git,ca-certificates bookworm "$bare" "$mirror" >"$scratch/debootstrap.log" 2>&1 ||
    { tail -n 20 "$scratch/debootstrap.log" >&2; exit 1; }
  # apt in the root reaches the archive the way this machine does.
  rm -f "$bare"/etc/apt/sources.list
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [[ -f $file ]] && cp "$file" "$bare$file"
  done
  cp /etc/resolv.conf "$bare/etc/resolv.conf"
  rm -rf "$bare"/var/lib/apt/lists/*
  touch "$bare/.complete"
  echo "bare root made in $((SECONDS - started)) s"
fi

# Runs COMMAND as root in a fresh copy of the bare root, with a clone of HEAD
# in /usr/src/poronetta (and a copy of FOLDER's files in /usr/src/upload): an
# overlay on a throwaway upper layer named after the check, in a mount
# namespace of its own that goes away with it.
#   run_fresh CHECK COMMAND [FOLDER]
run_fresh() {
  local command=$2 upload=${3:-} layer=$scratch/run-$1
  rm -rf --one-file-system "$layer"
  mkdir -p "$layer"/{upper,work,root}
  # shellcheck disable=SC2016 # the script expands its own arguments, in the namespace
  unshare -m --propagation private bash -euo pipefail -c '
    layer=$1 bare=$2 repo=$3 command=$4 upload=$5
    root=$layer/root
    mount -t overlay overlay -o "lowerdir=$bare,upperdir=$layer/upper,workdir=$layer/work" "$root"
    git clone -q --no-checkout "$repo" "$root/usr/src/poronetta"
    git -C "$root/usr/src/poronetta" checkout -q --detach "$(git -C "$repo" rev-parse HEAD)"
    [[ -z $upload ]] || cp -r "$upload" "$root/usr/src/upload"
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount -t sysfs sysfs "$root/sys"
    mount -t tmpfs tmpfs "$root/tmp"
    mount -t tmpfs tmpfs "$root/run"
    exec chroot "$root" env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
         CI=true LANG=C.UTF-8 bash -c "cd /usr/src/poronetta && $command"
  ' fresh-root "$layer" "$bare" "$repo" "$command" "$upload"
}

# The packages the README's source build names, read from the README itself.
# The line may go on over lines ending in a backslash.
source_packages=$(sed -n '/^apt-get install -y --no-install-recommends /{:more; /\\$/{N; b more}; s/\\\n//g; s/^apt-get install -y --no-install-recommends //; s/#.*//; p; q}' README.md)

status=0
for check in "${checks[@]}"; do
  echo "== $check"
  started=$SECONDS
  result=0
  case $check in
    source)
      [[ -n $source_packages ]] || { echo "README.md names no packages for the source build" >&2; exit 1; }
      run_fresh source "apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $source_packages &&
        cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF && cmake --build build &&
        cmake --install build && test -x /usr/local/bin/poronetta && echo 'installed /usr/local/bin/poronetta'" \
        >"$scratch/$check.log" 2>&1 || result=$?
      ;;
    play)
      # No display in the root: the build must succeed, build nothing of the
      # tests, and the game must end with its one line and status 1.
      run_fresh play 'scripts/play.sh; echo "exit status $?"; test ! -e build/tests && echo "no test was built"' \
        >"$scratch/$check.log" 2>&1 || result=$?
      if ((result == 0)); then
        tail -n 3 "$scratch/$check.log" | head -n 1 | grep -q '^poronetta: ' || result=1
        tail -n 2 "$scratch/$check.log" | head -n 1 | grep -qx 'exit status 1' || result=1
        tail -n 1 "$scratch/$check.log" | grep -qx 'no test was built' || result=1
      fi
      ;;
    package)
      # shellcheck disable=SC2016 # $deb is the root's, set and read there
      run_fresh package 'deb=$(scripts/package.sh | tee /dev/stderr | tail -n 1) &&
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$deb" &&
        test -x /usr/games/poronetta && echo "installed $deb"' >"$scratch/$check.log" 2>&1 || result=$?
      ;;
    rebuild)
      # Built here, from this checkout, then rebuilt there from the .dsc alone.
      rm -rf "$scratch/upload"
      deb=$(scripts/package.sh "$scratch/upload" | tail -n 1) || exit 1
      wanted=$(sha256sum <"$deb" | cut -d' ' -f1)
      # shellcheck disable=SC2016 # the root's own variables, set and read there
      run_fresh rebuild 'cd /usr/src/upload && apt-get update -q &&
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends build-essential &&
        DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -q --no-install-recommends ./poronetta_*.dsc &&
        mkdir /usr/src/rebuilt && cd /usr/src/rebuilt && dpkg-source -x /usr/src/upload/poronetta_*.dsc &&
        cd poronetta-*/ && dpkg-buildpackage -us -uc -b && cd .. &&
        echo "rebuilt $(sha256sum poronetta_*_*.deb | grep -v dbgsym)"' "$scratch/upload" \
        >"$scratch/$check.log" 2>&1 || result=$?
      if ((result == 0)); then
        echo "built here: $wanted  $(basename "$deb")" >>"$scratch/$check.log"
        tail -n 2 "$scratch/$check.log" | head -n 1 | grep -q "^rebuilt $wanted " || result=1
      fi
      ;;
    test)
      run_fresh test 'scripts/test.sh' >"$scratch/$check.log" 2>&1 || result=$?
      ;;
  esac
  echo "$check: $( ((result == 0)) && echo passed || echo "FAILED ($result)") in $((SECONDS - started)) s; its last lines:"
  tail -n 5 "$scratch/$check.log" | sed 's/^/  /'
  ((result == 0)) || status=1
done
exit $status
