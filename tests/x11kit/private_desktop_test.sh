#!/usr/bin/env bash
# What the packaging scripts and the benchmark runs count on from
# private_desktop: the command runs on a display of its own, at the size and
# density asked, with the window manager asked for managing it (openbox for
# a bare --wm; weston's XWayland as the display for --wm=weston); the command's exit
# status comes back; a signal to private_desktop ends the command; and
# neither the X server nor openbox outlives it.
#   private_desktop_test.sh PRIVATE_DESKTOP
set -euo pipefail
desktop=$1
for tool in Xvfb openbox xdpyinfo xprop ps; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The command: tells its display, the programs that private_desktop (its
# parent) runs beside it and theirs (weston's XWayland), openbox's process id
# if it runs on the display, and the screen's size and density.
# shellcheck disable=SC2016 # expanded by the command's own shell, on the display
report='echo "display $DISPLAY"
ps -e -o pid=,ppid=,comm= | awk -v top="$PPID" -v self="$$" "\$2 == top && \$1 != self { kid[\$1] = 1; print \"started \" \$1 \" \" \$3 }
  { all[NR] = \$0 } END { for (i in all) { split(all[i], f, \" \"); if (f[2] in kid) print \"started \" f[1] \" \" f[3] } }"
xprop -root _OPENBOX_PID | sed -n "s/^_OPENBOX_PID(CARDINAL) = /openbox /p"
xdpyinfo | sed -n "s/^ *dimensions: *\([0-9x]*\) pixels.*/screen \1/p; s/^ *resolution: *\([0-9x]*\) dots.*/dpi \1/p"'

told() { sed -n "s/^$1 //p" "$work/out"; }

# Checks that what private_desktop started has gone with it.
expect_gone() {
  local pid name
  grep -Eq '^started [0-9]* (Xvfb|Xwayland)$' "$work/out" ||
    fail "no X server beside the command: $(cat "$work/out" "$work/err")"
  # weston's own clients (its shell, XWayland) end once weston has gone,
  # which takes them a moment.
  while read -r pid name; do
    for ((i = 0; i < 30; i++)); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    ! kill -0 "$pid" 2>/dev/null || fail "$name ($pid) still runs after private_desktop has returned"
  done < <(told started)
}

# Arguments, then the screen, the density ("-": whichever) and the window
# manager that runs ("no": none).  The other managers' cases run when they
# are installed.
cases=(
  "|1024x768|-|no"
  "--screen 640x480 --dpi 96|640x480|96x96|no"
  "--wm --screen 1280x1024|1280x1024|-|openbox"
  "--wm=openbox|1024x768|-|openbox"
)
for wm in xfwm4 icewm fluxbox metacity fvwm weston; do
  if command -v "$wm" >/dev/null; then
    cases+=("--wm=$wm --screen 800x600|800x600|-|$wm")
  else
    echo "not run: --wm=$wm, as $wm is not installed"
  fi
done
for case in "${cases[@]}"; do
  IFS='|' read -r args screen dpi wm <<<"$case"
  status=0
  # shellcheck disable=SC2086 # the arguments split at spaces on purpose
  "$desktop" $args -- sh -c "$report; exit 3" >"$work/out" 2>"$work/err" || status=$?
  ((status == 3)) || fail "[$args] exit status $status, not the command's 3: $(cat "$work/err")"
  [[ $(told screen) == "$screen" ]] || fail "[$args] the screen is $(told screen), not $screen"
  [[ $dpi == - || $(told dpi) == "$dpi" ]] || fail "[$args] the density is $(told dpi), not $dpi"
  if [[ $wm == no ]]; then
    others=$(told started | grep -v ' Xvfb$' || true)
    [[ -z $others ]] || fail "[$args] a window manager runs unasked: $(told started)"
  else
    told started | grep -q " $wm\$" || fail "[$args] no $wm beside the command: $(told started)"
  fi
  [[ $wm != openbox || -n $(told openbox) ]] || fail "[$args] no openbox on the display"
  [[ $wm == openbox || -z $(told openbox) ]] || fail "[$args] openbox runs unasked"
  expect_gone
  echo "[$args] $(told display): screen $screen, window manager $wm, exit status 3; all gone after"
done

# A signal to private_desktop ends the command, then what it started.  The
# report is emptied first: the background job truncates it only when it gets
# to run, and the last case's report must not pass for this one's.
: >"$work/out"
"$desktop" --wm -- sh -c "$report; exec sleep 60" >"$work/out" 2>"$work/err" &
pid=$!
for ((i = 0; i < 300; i++)); do
  [[ -z $(told screen) ]] || break
  sleep 0.1
done
[[ -n $(told screen) ]] || fail "the command never told its desktop: $(cat "$work/err")"
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
((status == 128 + 15)) || fail "after SIGTERM the exit status is $status, not the command's 143"
expect_gone
echo "SIGTERM: the command ended by it and all gone after"

status=0
"$desktop" --wm=no-such-manager -- true >"$work/out" 2>"$work/err" || status=$?
((status == 125)) || fail "an unknown window manager gives $status, not 125"
grep -q 'no window manager no-such-manager' "$work/err" || fail "no word of the manager: $(cat "$work/err")"
echo "an unknown window manager: 125, and it says so"

status=0
"$desktop" -- no-such-program-anywhere >"$work/out" 2>"$work/err" || status=$?
((status == 125)) || fail "a command that cannot run gives $status, not 125"
grep -q 'cannot run no-such-program-anywhere' "$work/err" || fail "no word of the command: $(cat "$work/err")"
echo "a command that cannot run: 125, and it says so"
