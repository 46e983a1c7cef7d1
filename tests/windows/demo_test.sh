#!/usr/bin/env bash
# orvel-demo.exe under Wine, on the X server of the caller (DISPLAY) in the caller's prefix
# (WINEPREFIX): Orvel's window is mapped, shows the link as connected (Connected in its green)
# with the controller's firmware version, its readouts move as the simulated sticks sweep, and
# it goes when the demo is killed. The last capture stays in OUTPUT_DIRECTORY/windows-demo.png;
# everything started is ended on exit.
# Usage: demo_test.sh WINE ORVEL_DEMO_EXE OUTPUT_DIRECTORY
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 WINE ORVEL_DEMO_EXE OUTPUT_DIRECTORY" >&2; exit 2; }
wine=$1 demo=$2 out=$3
[ -n "${DISPLAY:-}" ] || { echo "FAIL: no X server (DISPLAY is empty)"; exit 1; }
kDeadlineSeconds=60
deadline=$((SECONDS + kDeadlineSeconds))
source "$(dirname "$0")/../../scripts/xvfb-window.sh"
source "$(dirname "$0")/connected-window.sh"
work=$(mktemp -d)
trap 'xvfb_stop; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$out"
capture=$out/windows-demo.png
xvfb_launch "$wine" "$demo" >"$work/demo.out" 2>&1
window=$(wait_connected_window "$capture" $((deadline - SECONDS))) ||
  { cat "$work/demo.out"; fail "orvel-demo.exe's window did not show the connection"; }
echo "ok: window $window connected, with the firmware version"

# The four stick readouts and their trackbars, now and two seconds later: the sticks sweep.
convert "$capture" -crop 240x120+220+220 +repage "$work/first.png"
sleep 2
xvfb_capture "$window" "$capture" || fail "import could not capture window $window"
convert "$capture" -crop 240x120+220+220 +repage "$work/second.png"
changed=$(compare -metric AE "$work/first.png" "$work/second.png" null: 2>&1 || true)
[ "${changed%% *}" -gt 50 ] || fail "the stick readouts did not move in two seconds ($changed pixels)"
echo "ok: the stick readouts moved ($changed pixels changed); capture in $capture"

# Killed, the demo takes Orvel.exe with it: its window goes.
kill "$xvfb_app_pid"
wait "$xvfb_app_pid" 2>/dev/null || true
xvfb_app_pid=
deadline=$((SECONDS + 15))
while xvfb_find_window Orvel >/dev/null; do
  [ $SECONDS -lt $deadline ] || fail "Orvel.exe outlived the demo by 15 s"
  sleep 0.2
done
echo "ok: Orvel.exe ended with the demo"
