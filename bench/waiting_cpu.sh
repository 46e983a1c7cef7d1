#!/usr/bin/env bash
# The CPU of Orvel waiting for the controller (docs/performance/linux-window.md, "Waiting for the
# controller"): the program started with no controller, on an X server of its own, its CPU time
# (utime + stime of /proc/<pid>/stat; under Wine with the prefix's wineserver) over SECONDS after
# a settling time, for the two ways it waits: looking for the controller's port in the system's
# list, and for a named port that is not there. Then one look's own cost (port_look_speed).
# Needs the builds in build/ and, for Windows, build-windows/. Not a test.
# Usage: bench/waiting_cpu.sh [SECONDS]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-60}
settle=5
tick=$(getconf CLK_TCK)
. tests/windows/own-display.sh
start_own_display 1280x1024x24
xvfb=$own_display_pid
wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
cleanup() {
  [ -z "${WINEPREFIX:-}" ] || "$wineserver" -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT

ticks_of() {  # pid...: their utime + stime in clock ticks
  local total=0 pid
  for pid in "$@"; do
    total=$((total + $(awk '{ print $14 + $15 }' "/proc/$pid/stat")))
  done
  echo "$total"
}

measure() {  # label, extra pid to add (or ""), command...
  local label=$1 extra=$2 pid before after
  shift 2
  "$@" >/dev/null 2>&1 &
  pid=$!
  sleep "$settle"
  before=$(ticks_of "$pid" $extra)
  sleep "$seconds"
  after=$(ticks_of "$pid" $extra)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v l="$label" -v t=$((after - before)) -v hz="$tick" -v s="$seconds" \
    'BEGIN { printf "%s: %.2f %% of one core (%d ticks in %d s)\n", l, 100 * t / hz / s, t, s }'
}

echo "=== Linux (Qt on Xvfb)"
measure "Orvel, no controller port in the list" "" build/bin/Orvel
measure "Orvel --port, the port not there" "" build/bin/Orvel --port /dev/orvel-no-such-port
build/bin/port_look_speed

if [ -x build-windows/bin/Orvel.exe ]; then
  echo "=== Windows (Win32 under Wine on Xvfb)"
  tests/windows/wine-prefix.sh build-windows/bench-prefix >/dev/null
  export WINEPREFIX=$root/build-windows/bench-prefix WINEDEBUG=-all
  "$wineserver" -p </dev/null >/dev/null 2>&1
  "$wine64" cmd /c exit </dev/null >/dev/null 2>&1
  # The prefix's own server: the one whose environment names this prefix.
  server=""
  for p in $(pgrep -u "$(id -u)" -x wineserver || true); do
    if tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX"; then
      server=$p
    fi
  done
  measure "Orvel.exe, no controller port in the list (with wineserver)" "$server" \
    "$wine64" build-windows/bin/Orvel.exe
  measure "Orvel.exe --port, the port not there (with wineserver)" "$server" \
    "$wine64" build-windows/bin/Orvel.exe --port COM199
  "$wine64" build-windows/bin/port_look_speed.exe
fi
