#!/usr/bin/env bash
# Screenshots of the settings pages, each connected to the simulated controller, on a private
# Xvfb display, into docs/screenshots/<page>.png. Builds what it needs first.
# Usage: scripts/page-shots.sh [PAGE...]   (default: frame sensitivity voltage return)
set -euo pipefail
cd "$(dirname "$0")/.."

pages=("$@")
[ ${#pages[@]} -gt 0 ] || pages=(frame sensitivity voltage return)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >build.configure.log 2>&1 ||
  { cat build.configure.log; exit 1; }
cmake --build build -j "${JOBS:-6}" --target orvel_page_shot

source scripts/xvfb-window.sh
trap xvfb_stop EXIT
xvfb_start
mkdir -p docs/screenshots
for page in "${pages[@]}"; do
  QT_QPA_PLATFORM=xcb build/bin/orvel_page_shot "$page" "docs/screenshots/$page.png"
  echo "docs/screenshots/$page.png"
done
