#!/usr/bin/env bash
# Resident memory a few seconds after the start, for docs/performance/start.md ("Start"): each
# program started in turn, round after round, with no controller (the port named does not exist),
# its VmRSS and the Private_Dirty of /proc/PID/smaps_rollup read after SECONDS. Linux programs run
# on an Xvfb of their own; a program whose name ends in .exe runs under Wine in a private prefix
# (its process found by its name and the prefix). Compare Windows programs stripped, as installed:
# Wine reads the debug sections of an unstripped image into private memory.
# Usage: bench/start_memory.sh ROUNDS SECONDS NAME=PROGRAM...
set -euo pipefail
rounds=${1:?usage: start_memory.sh ROUNDS SECONDS NAME=PROGRAM...}
seconds=${2:?usage: start_memory.sh ROUNDS SECONDS NAME=PROGRAM...}
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
. "$root/tests/windows/own-display.sh"
start_own_display 1024x768x24
xvfb=$own_display_pid
prefix=$(mktemp -d /tmp/orvel-memory-prefix.XXXXXX)
cleanup() {
  WINEPREFIX=$prefix "$wineserver" -k >/dev/null 2>&1 || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$prefix"
}
trap cleanup EXIT
"$root/tests/windows/wine-prefix.sh" "$prefix" >/dev/null
export WINEPREFIX=$prefix WINEDEBUG=-all
"$wineserver" -p >/dev/null 2>&1 || true
"$wine" cmd /c exit >/dev/null 2>&1 || true

# The process of a Windows program of this prefix, by its file name.
wine_process() {  # name
  local found=
  for candidate in $(pgrep -f "$1" || true); do
    # A process that ended meanwhile has no environment left to read.
    { tr '\0' '\n' <"/proc/$candidate/environ"; } 2>/dev/null | grep -qx "WINEPREFIX=$prefix" &&
      found=$candidate
  done
  echo "$found"
}

for round in $(seq "$rounds"); do
  for program in "$@"; do
    name=${program%%=*} path=${program#*=}
    case $path in
      *.exe) "$wine" "$path" --port COM7 >/dev/null 2>&1 & ;;
      *) "$path" --port /dev/orvel-no-such-port >/dev/null 2>&1 & ;;
    esac
    started=$!
    sleep "$seconds"
    pid=$started
    case $path in *.exe) pid=$(wine_process "$(basename "$path")") ;; esac
    if [ -z "$pid" ] || [ ! -r "/proc/$pid/status" ]; then
      echo "round $round: $name was not running after $seconds s" >&2
    else
      awk -v n="$name" -v r="$round" '/^VmRSS/ {rss = $2} END {printf "round %s %s: VmRSS %.1f MB", r, n, rss / 1024}' \
        "/proc/$pid/status"
      awk '/^Private_Dirty/ {printf ", private dirty %.1f MB\n", $2 / 1024}' "/proc/$pid/smaps_rollup"
    fi
    kill "$pid" "$started" 2>/dev/null || true
    wait "$started" 2>/dev/null || true
    sleep 1
  done
done
