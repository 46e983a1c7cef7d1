#!/usr/bin/env bash
# The demo on a real X server: starts Xvfb and orvel-demo, waits until the main window is
# mapped, captures it and checks the capture against the same window drawn offscreen, in the
# link state the demo is in: connected while the demo's process holds the simulated
# controller's terminal open (the controller keeps only the master side), disconnected
# otherwise. Everything it starts is ended on exit, and it gives up after kDeadlineSeconds.
# Usage: demo_screenshot_test.sh [--root DIR] ORVEL_DEMO SCREENSHOT_CHECK OUTPUT_DIRECTORY
# Leaves OUTPUT_DIRECTORY/demo-main-window.png (the last capture) and demo-reference.png (the
# window drawn offscreen in the same state).
# With --root, the demo, the font lookup and the check run chrooted in DIR (an installed system)
# and the three paths are paths of that system; Xvfb and the capture stay outside, and the demo
# reaches the X server through its abstract socket.
set -euo pipefail
root=
if [ "${1:-}" = --root ]; then
  root=$(cd "$2" && pwd -P)
  shift 2
fi
[ $# -eq 3 ] || { echo "usage: $0 [--root DIR] ORVEL_DEMO SCREENSHOT_CHECK OUTPUT_DIRECTORY" >&2; exit 2; }
demo=$1 check=$2 out=$3
in_root=()
[ -z "$root" ] || in_root=(chroot "$root")
kDeadlineSeconds=50
deadline=$((SECONDS + kDeadlineSeconds))
source "$(dirname "$0")/../../scripts/xvfb-window.sh"

work=$(mktemp -d)
trap 'xvfb_stop; rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*"
  for f in demo.out demo.err check.txt; do
    [ -s "$work/$f" ] && { echo "--- $f"; cat "$work/$f"; }
  done
  exit 1
}

demo_alive() { kill -0 "$demo_pid" 2>/dev/null; }

# Whether the demo's process has path (a path of its system) open.
holds_open() {
  local fd
  for fd in /proc/"$demo_pid"/fd/*; do
    [ "$(readlink "$fd" 2>/dev/null)" = "$root$1" ] && return 0
  done
  return 1
}

# The window asks for SimSun; whatever fontconfig gives for it must cover Chinese, or the texts
# come out as empty boxes.
font=$("${in_root[@]}" fc-match -f '%{family}' 'SimSun:lang=zh-cn')
languages=$("${in_root[@]}" fc-match -f '%{lang}' 'SimSun:lang=zh-cn')
[[ "|$languages|" == *"|zh-cn|"* ]] || fail "SimSun resolves to \"$font\", which has no Chinese"
echo "ok: SimSun resolves to \"$font\", which covers zh-cn"

mkdir -p "$root$out"
capture=$out/demo-main-window.png
reference=$out/demo-reference.png
rm -f "$root$capture" "$root$reference"

xvfb_start || fail "no X server"
echo "ok: Xvfb on $DISPLAY"
# Under AddressSanitizer: libxkbcommon-x11, which the X platform loads, copies atom names out
# of a reply buffer with strndup, bounded by their length but not NUL-terminated; strict string
# checks take that for an overflow, so strndup goes unchecked in the demo's process; every other
# check stays.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_strndup=0" \
  xvfb_launch "${in_root[@]}" "$demo" >"$work/demo.out" 2>"$work/demo.err"
demo_pid=$xvfb_app_pid

# The first line of the demo's output names the simulated controller's terminal.
slave=
while [ -z "$slave" ]; do
  demo_alive || fail "orvel-demo ended before it started the controller"
  [ $SECONDS -lt $deadline ] || fail "orvel-demo printed no controller terminal"
  slave=$(sed -n 's|^orvel-demo: simulated flight controller on \(/dev/.*\)$|\1|p' "$work/demo.out")
  [ -n "$slave" ] || sleep 0.1
done
echo "ok: simulated flight controller on $slave"

window=
while [ -z "$window" ]; do
  demo_alive || fail "orvel-demo ended before its window was mapped"
  [ $SECONDS -lt $deadline ] || fail "no mapped window titled Orvel"
  window=$(xvfb_find_window Orvel) || sleep 0.1
done
echo "ok: window $window mapped"

# Capture until the window shows what its state calls for: it may be mapped before it is
# drawn, and the firmware version arrives from the controller a moment after connecting. The
# state is read on both sides of the capture, so a change in between is not mistaken for a
# window that shows the wrong state.
while :; do
  demo_alive || fail "orvel-demo ended while being captured"
  holds_open "$slave" && before=connected || before=disconnected
  xvfb_capture "$window" "$root$capture" || fail "import could not capture window $window"
  holds_open "$slave" && after=connected || after=disconnected
  if [ "$before" = "$after" ] &&
     "${in_root[@]}" "$check" "$capture" "$after" "$reference" >"$work/check.txt" 2>&1; then
    grep -v '^QStandardPaths' "$work/check.txt"
    echo "ok: the demo's window shows the $after state; capture in $capture"
    exit 0
  fi
  [ $SECONDS -lt $deadline ] ||
    fail "the window did not show the $after state within ${kDeadlineSeconds} s (capture: $capture)"
  sleep 0.2
done
