#!/usr/bin/env bash
# Installs what the demo needs, builds Orvel, orvel-sim and orvel-demo, and starts orvel-demo:
# the real application against its simulated flight controller, whose port it finds as it
# finds the hardware's. Run as root, or as a user who may use sudo.
# Usage: scripts/demo.sh [--no-install] [--xvfb PNG]
#   --no-install  do not install packages (they are there already)
#   --xvfb PNG    no desktop needed: run the demo on a private Xvfb display, write a screenshot
#                 of its window to PNG a few seconds after it appears, and end
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  sed -n 's/^# \{0,1\}//; 5,8p' "$0" >&2
  exit 2
}

install=1
shot=
while [ $# -gt 0 ]; do
  case "$1" in
    --no-install) install=0 ;;
    --xvfb) [ $# -ge 2 ] || usage; shot=$2; shift ;;
    *) usage ;;
  esac
  shift
done

# Said before anything is installed or built, which takes minutes the first time.
if [ -z "$shot" ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<'EOF'
The demo opens a window, but this session has no display ($DISPLAY and $WAYLAND_DISPLAY are
empty). Run scripts/demo.sh from a terminal of your desktop session, or run it headless:

  scripts/demo.sh --xvfb orvel-demo.png

which starts the demo on a virtual X server and writes a screenshot of its window to
orvel-demo.png.
EOF
  exit 1
fi

[ $install = 0 ] || scripts/install-deps.sh --demo

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >build.configure.log 2>&1 ||
  { cat build.configure.log; exit 1; }
cmake --build build -j "${JOBS:-$(nproc)}" --target orvel-demo Orvel orvel-sim

if [ -z "$shot" ]; then
  exec build/bin/orvel-demo
fi

source scripts/xvfb-window.sh
trap xvfb_stop EXIT
xvfb_start
xvfb_launch build/bin/orvel-demo
window=$(xvfb_wait_window Orvel 30) || { echo "orvel-demo showed no window" >&2; exit 1; }
# A few seconds of the controller's streams, so that the picture shows live values.
sleep 4
mkdir -p "$(dirname "$shot")"
xvfb_capture "$window" "$shot"
echo "screenshot of the demo's window: $shot"
