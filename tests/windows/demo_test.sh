#!/usr/bin/env bash
# orvel-demo.exe under Wine, on the X server of the caller (DISPLAY) in the caller's prefix
# (WINEPREFIX): Orvel's window is mapped, shows the link as connected ("已成功" in its green)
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
work=$(mktemp -d)
trap 'xvfb_stop; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Pixels of the capture's region (WxH+X+Y, in the 850 x 600 window) within 12 % of colour.
pixels_of() {
  convert "$1" -crop "$2" +repage -fuzz 12% -fill black +opaque "$3" -fill white -opaque "$3" \
    -colorspace gray -format '%[fx:round(mean*w*h)]' info:
}

mkdir -p "$out"
capture=$out/windows-demo.png
xvfb_launch "$wine" "$demo" >"$work/demo.out" 2>&1
window=
while [ -z "$window" ]; do
  kill -0 "$xvfb_app_pid" 2>/dev/null || { cat "$work/demo.out"; fail "orvel-demo.exe ended"; }
  [ $SECONDS -lt $deadline ] || fail "no mapped window titled Orvel"
  window=$(xvfb_find_window Orvel) || sleep 0.2
done
echo "ok: window $window mapped"

# The link state (已成功 in RGB(127,255,0)) and the firmware version (white) in the status bar;
# captured until both are there, since the version comes a moment after the connection.
while :; do
  xvfb_capture "$window" "$capture" || fail "import could not capture window $window"
  connected=$(pixels_of "$capture" 60x18+175+574 'rgb(127,255,0)')
  version=$(pixels_of "$capture" 140x18+640+574 'rgb(255,255,255)')
  [ "$connected" -gt 40 ] && [ "$version" -gt 100 ] && break
  [ $SECONDS -lt $deadline ] ||
    fail "not shown connected with a version ($connected green, $version white pixels; $capture)"
  sleep 0.5
done
echo "ok: connected ($connected green pixels) with the firmware version ($version white pixels)"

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
